// Map_Toggle: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage mapToggleFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 60, .gauge = &mapToggleGauge, .imageFlags = 0x3},
};
static ElementHeader* mapToggleRoot[] = {&mapToggleFace.h, nullptr};
static MouseArea mapToggleMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader mapToggleGauge = {
    .version = headerVersion,
    .name = "Map_Toggle",
    .rootList = mapToggleRoot,
    .widthMm = 19,
    .mouseTable = mapToggleMouse,
};
