// Standby_Attitude: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Draws a single still picture with no children, token or callback, so nothing in the gauge moves.
static StaticImage standbyAttitudeFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 2330,
          .gauge = &standbyAttitudeGauge,
          .imageFlags = 0x3},
};
// The null pointer ends the list; further root elements go before it.
static ElementHeader* standbyAttitudeRoot[] = {&standbyAttitudeFace.h, nullptr};
static MouseArea standbyAttitudeMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

// External linkage lets the face point here before this definition.
GaugeHeader standbyAttitudeGauge = {
    .version = headerVersion,
    .name = "Standby_Attitude",
    .rootList = standbyAttitudeRoot,
    .widthMm = 100,
    .mouseTable = standbyAttitudeMouse,
};
