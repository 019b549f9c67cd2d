// Annunciator: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage annunciatorFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 5000, .gauge = &annunciatorGauge, .imageFlags = 0x3},
};
static ElementHeader* annunciatorRoot[] = {&annunciatorFace.h, nullptr};
static MouseArea annunciatorMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader annunciatorGauge = {
    .version = headerVersion,
    .name = "Annunciator",
    .rootList = annunciatorRoot,
    .widthMm = 50,
    .mouseTable = annunciatorMouse,
};
