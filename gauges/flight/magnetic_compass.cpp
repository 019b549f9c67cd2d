// Magnetic_Compass: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage magneticCompassFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4310,
          .gauge = &magneticCompassGauge,
          .imageFlags = 0x3},
};
static ElementHeader* magneticCompassRoot[] = {&magneticCompassFace.h, nullptr};
static MouseArea magneticCompassMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader magneticCompassGauge = {
    .version = headerVersion,
    .name = "Magnetic_Compass",
    .rootList = magneticCompassRoot,
    .widthMm = 100,
    .mouseTable = magneticCompassMouse,
};
