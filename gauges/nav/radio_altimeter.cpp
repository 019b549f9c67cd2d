// Radio_Altimeter: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static void KESTOVAR_CALL radioAltimeterService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage radioAltimeterFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 2260,
          .gauge = &radioAltimeterGauge,
          .imageFlags = 0x3},
};
static ElementHeader* radioAltimeterRoot[] = {&radioAltimeterFace.h, nullptr};
static MouseArea radioAltimeterMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader radioAltimeterGauge = {
    .version = headerVersion,
    .name = "Radio_Altimeter",
    .rootList = radioAltimeterRoot,
    .widthMm = 90,
    .mouseTable = radioAltimeterMouse,
    .service = radioAltimeterService,
};
