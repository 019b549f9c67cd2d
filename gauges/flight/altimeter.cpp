// Altimeter: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage altimeterFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 1000, .gauge = &altimeterGauge, .imageFlags = 0x3},
};
static ElementHeader* altimeterRoot[] = {&altimeterFace.h, nullptr};
static MouseArea altimeterMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader altimeterGauge = {
    .version = headerVersion,
    .name = "Altimeter",
    .rootList = altimeterRoot,
    .widthMm = 100,
    .mouseTable = altimeterMouse,
};
