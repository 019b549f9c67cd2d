// Overhead_Toggle: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Presents one background picture with a tooltip as a 19 mm gauge; the service callback is a
// no-op, so the parameter text and the install code have no effect in this code.
static void KESTOVAR_CALL overheadToggleService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage overheadToggleFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 2070,
          .gauge = &overheadToggleGauge,
          .imageFlags = 0x3},
};
// nullptr marks the end, since the header stores no element count.
static ElementHeader* overheadToggleRoot[] = {&overheadToggleFace.h, nullptr};
static MouseArea overheadToggleMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader overheadToggleGauge = {
    .version = headerVersion,
    .name = "Overhead_Toggle",
    .rootList = overheadToggleRoot,
    .widthMm = 19,
    .mouseTable = overheadToggleMouse,
    .service = overheadToggleService,
};
