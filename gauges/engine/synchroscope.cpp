// Synchroscope: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage synchroscopeFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 3470,
          .gauge = &synchroscopeGauge,
          .imageFlags = 0x3},
};
static ElementHeader* synchroscopeRoot[] = {&synchroscopeFace.h, nullptr};
static MouseArea synchroscopeMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader synchroscopeGauge = {
    .version = headerVersion,
    .name = "Synchroscope",
    .rootList = synchroscopeRoot,
    .widthMm = 100,
    .mouseTable = synchroscopeMouse,
};
