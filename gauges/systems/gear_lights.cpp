// Gear_Lights: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage gearLightsFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 4100, .gauge = &gearLightsGauge, .imageFlags = 0x3},
};
static ElementHeader* gearLightsRoot[] = {&gearLightsFace.h, nullptr};
static MouseArea gearLightsMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader gearLightsGauge = {
    .version = headerVersion,
    .name = "Gear_Lights",
    .rootList = gearLightsRoot,
    .widthMm = 40,
    .mouseTable = gearLightsMouse,
};
