// ADI: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage adiFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 370, .gauge = &adiGauge, .imageFlags = 0x3},
};
static ElementHeader* adiRoot[] = {&adiFace.h, nullptr};
static MouseArea adiMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader adiGauge = {
    .version = headerVersion,
    .name = "ADI",
    .rootList = adiRoot,
    .widthMm = 100,
    .mouseTable = adiMouse,
};
