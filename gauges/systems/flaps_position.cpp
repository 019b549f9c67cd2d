// Flaps_Position: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage flapsPositionFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 1470,
          .gauge = &flapsPositionGauge,
          .imageFlags = 0x3},
};
static ElementHeader* flapsPositionRoot[] = {&flapsPositionFace.h, nullptr};
static MouseArea flapsPositionMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader flapsPositionGauge = {
    .version = headerVersion,
    .name = "Flaps_Position",
    .rootList = flapsPositionRoot,
    .widthMm = 100,
    .mouseTable = flapsPositionMouse,
};
