// ATC_Toggle: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage atcToggleFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 70, .gauge = &atcToggleGauge, .imageFlags = 0x3},
};
static ElementHeader* atcToggleRoot[] = {&atcToggleFace.h, nullptr};
static MouseArea atcToggleMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader atcToggleGauge = {
    .version = headerVersion,
    .name = "ATC_Toggle",
    .rootList = atcToggleRoot,
    .widthMm = 19,
    .mouseTable = atcToggleMouse,
};
