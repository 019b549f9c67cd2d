// Kestovar_XPDR: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static void KESTOVAR_CALL kestovarXpdrService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage kestovarXpdrFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 3400,
          .gauge = &kestovarXpdrGauge,
          .imageFlags = 0x3},
};
static ElementHeader* kestovarXpdrRoot[] = {&kestovarXpdrFace.h, nullptr};
static MouseArea kestovarXpdrMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader kestovarXpdrGauge = {
    .version = headerVersion,
    .name = "Kestovar_XPDR",
    .rootList = kestovarXpdrRoot,
    .widthMm = 100,
    .mouseTable = kestovarXpdrMouse,
    .service = kestovarXpdrService,
};
