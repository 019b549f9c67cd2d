// Middle_Marker: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage middleMarkerFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 80, .gauge = &middleMarkerGauge, .imageFlags = 0x3},
};
static ElementHeader* middleMarkerRoot[] = {&middleMarkerFace.h, nullptr};
static MouseArea middleMarkerMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader middleMarkerGauge = {
    .version = headerVersion,
    .name = "Middle_Marker",
    .rootList = middleMarkerRoot,
    .widthMm = 100,
    .mouseTable = middleMarkerMouse,
};
