// RMI: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage rmiFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 1200, .gauge = &rmiGauge, .imageFlags = 0x3},
};
static ElementHeader* rmiRoot[] = {&rmiFace.h, nullptr};
static MouseArea rmiMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader rmiGauge = {
    .version = headerVersion,
    .name = "RMI",
    .rootList = rmiRoot,
    .widthMm = 100,
    .mouseTable = rmiMouse,
};
