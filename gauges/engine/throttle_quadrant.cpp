// Throttle_Quadrant: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage throttleQuadrantFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4170,
          .gauge = &throttleQuadrantGauge,
          .imageFlags = 0x3},
};
static ElementHeader* throttleQuadrantRoot[] = {&throttleQuadrantFace.h, nullptr};
static MouseArea throttleQuadrantMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader throttleQuadrantGauge = {
    .version = headerVersion,
    .name = "Throttle_Quadrant",
    .rootList = throttleQuadrantRoot,
    .widthMm = 123,
    .mouseTable = throttleQuadrantMouse,
};
