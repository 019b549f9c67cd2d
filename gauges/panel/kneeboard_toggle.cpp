// Kneeboard_Toggle: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Holds a 19 mm gauge purely as data: one static image, its root list, a tooltip-only mouse table
// and the header joining them.
static StaticImage kneeboardToggleFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 50,
          .gauge = &kneeboardToggleGauge,
          .imageFlags = 0x3},
};
static ElementHeader* kneeboardToggleRoot[] = {&kneeboardToggleFace.h, nullptr};
static MouseArea kneeboardToggleMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

// No service is named, so that pointer is null.
GaugeHeader kneeboardToggleGauge = {
    .version = headerVersion,
    .name = "Kneeboard_Toggle",
    .rootList = kneeboardToggleRoot,
    .widthMm = 19,
    .mouseTable = kneeboardToggleMouse,
};
