// Gear_Lever: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage gearLeverFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 260, .gauge = &gearLeverGauge, .imageFlags = 0x3},
};
static ElementHeader* gearLeverRoot[] = {&gearLeverFace.h, nullptr};
static MouseArea gearLeverMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader gearLeverGauge = {
    .version = headerVersion,
    .name = "Gear_Lever",
    .rootList = gearLeverRoot,
    .widthMm = 40,
    .mouseTable = gearLeverMouse,
};
