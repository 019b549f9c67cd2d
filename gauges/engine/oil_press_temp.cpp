// Oil_Press_Temp: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static void KESTOVAR_CALL oilPressTempService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage oilPressTempFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 3000,
          .gauge = &oilPressTempGauge,
          .imageFlags = 0x3},
};
static ElementHeader* oilPressTempRoot[] = {&oilPressTempFace.h, nullptr};
static MouseArea oilPressTempMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader oilPressTempGauge = {
    .version = headerVersion,
    .name = "Oil_Press_Temp",
    .rootList = oilPressTempRoot,
    .widthMm = 100,
    .mouseTable = oilPressTempMouse,
    .service = oilPressTempService,
};
