// Starter_Selector_Right: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Mirrors the left selector: the same bitmap, 4150, and the same width, with its own image, root
// list and header. The image's gauge pointer must name this header, not the left one. The empty
// service holds no state.
static void KESTOVAR_CALL starterSelectorRightService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage starterSelectorRightFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4150,
          .gauge = &starterSelectorRightGauge,
          .imageFlags = 0x3},
};
static ElementHeader* starterSelectorRightRoot[] = {&starterSelectorRightFace.h, nullptr};
static MouseArea starterSelectorRightMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader starterSelectorRightGauge = {
    .version = headerVersion,
    .name = "Starter_Selector_Right",
    .rootList = starterSelectorRightRoot,
    .widthMm = 30,
    .mouseTable = starterSelectorRightMouse,
    .service = starterSelectorRightService,
};
