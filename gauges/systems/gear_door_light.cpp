// Gear_Door_Light: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage gearDoorLightFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 280,
          .gauge = &gearDoorLightGauge,
          .imageFlags = 0x3},
};
static ElementHeader* gearDoorLightRoot[] = {&gearDoorLightFace.h, nullptr};
static MouseArea gearDoorLightMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader gearDoorLightGauge = {
    .version = headerVersion,
    .name = "Gear_Door_Light",
    .rootList = gearDoorLightRoot,
    .widthMm = 40,
    .mouseTable = gearDoorLightMouse,
};
