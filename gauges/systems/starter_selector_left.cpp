// Starter_Selector_Left: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Shows a still background and keeps no selector position. The service has an empty body, so
// install and kill pass without effect; the header finds the image through the root list, and the
// image points back to the header.
static void KESTOVAR_CALL starterSelectorLeftService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage starterSelectorLeftFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4150,
          .gauge = &starterSelectorLeftGauge,
          .imageFlags = 0x3},
};
static ElementHeader* starterSelectorLeftRoot[] = {&starterSelectorLeftFace.h, nullptr};
static MouseArea starterSelectorLeftMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader starterSelectorLeftGauge = {
    .version = headerVersion,
    .name = "Starter_Selector_Left",
    .rootList = starterSelectorLeftRoot,
    .widthMm = 30,
    .mouseTable = starterSelectorLeftMouse,
    .service = starterSelectorLeftService,
};
