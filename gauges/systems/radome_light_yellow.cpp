// Radome_Light_Yellow: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Shows one background bitmap and reads no variable. Image and header refer to each other by
// address, the header by way of the root list, whose closing null entry has to stay last.
static StaticImage radomeLightYellowFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4080,
          .gauge = &radomeLightYellowGauge,
          .imageFlags = 0x3},
};
static ElementHeader* radomeLightYellowRoot[] = {&radomeLightYellowFace.h, nullptr};
static MouseArea radomeLightYellowMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader radomeLightYellowGauge = {
    .version = headerVersion,
    .name = "Radome_Light_Yellow",
    .rootList = radomeLightYellowRoot,
    .widthMm = 100,
    .mouseTable = radomeLightYellowMouse,
};
