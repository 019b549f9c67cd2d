// Vertical_Speed: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage verticalSpeedFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 1130,
          .gauge = &verticalSpeedGauge,
          .imageFlags = 0x3},
};
static ElementHeader* verticalSpeedRoot[] = {&verticalSpeedFace.h, nullptr};
static MouseArea verticalSpeedMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader verticalSpeedGauge = {
    .version = headerVersion,
    .name = "Vertical_Speed",
    .rootList = verticalSpeedRoot,
    .widthMm = 100,
    .mouseTable = verticalSpeedMouse,
};
