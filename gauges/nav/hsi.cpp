// HSI: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage hsiFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 100, .gauge = &hsiGauge, .imageFlags = 0x3},
};
static ElementHeader* hsiRoot[] = {&hsiFace.h, nullptr};
static MouseArea hsiMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader hsiGauge = {
    .version = headerVersion,
    .name = "HSI",
    .rootList = hsiRoot,
    .widthMm = 120,
    .mouseTable = hsiMouse,
};
