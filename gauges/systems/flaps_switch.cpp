// Flaps_Switch: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage flapsSwitchFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 3450, .gauge = &flapsSwitchGauge, .imageFlags = 0x3},
};
static ElementHeader* flapsSwitchRoot[] = {&flapsSwitchFace.h, nullptr};
static MouseArea flapsSwitchMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader flapsSwitchGauge = {
    .version = headerVersion,
    .name = "Flaps_Switch",
    .rootList = flapsSwitchRoot,
    .widthMm = 40,
    .mouseTable = flapsSwitchMouse,
};
