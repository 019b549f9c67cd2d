// Accelerometer: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage accelerometerFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 2110,
          .gauge = &accelerometerGauge,
          .imageFlags = 0x3},
};
static ElementHeader* accelerometerRoot[] = {&accelerometerFace.h, nullptr};
static MouseArea accelerometerMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader accelerometerGauge = {
    .version = headerVersion,
    .name = "Accelerometer",
    .rootList = accelerometerRoot,
    .widthMm = 100,
    .mouseTable = accelerometerMouse,
};
