// Radios_Toggle: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Declares a 19 mm gauge with one static picture and a tooltip but no click callback of its own;
// the empty service callback gives the header a non-null pointer that does nothing.
static void KESTOVAR_CALL radiosToggleService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage radiosToggleFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 2010,
          .gauge = &radiosToggleGauge,
          .imageFlags = 0x3},
};
// The final nullptr stands in for a length.
static ElementHeader* radiosToggleRoot[] = {&radiosToggleFace.h, nullptr};
static MouseArea radiosToggleMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader radiosToggleGauge = {
    .version = headerVersion,
    .name = "Radios_Toggle",
    .rootList = radiosToggleRoot,
    .widthMm = 19,
    .mouseTable = radiosToggleMouse,
    .service = radiosToggleService,
};
