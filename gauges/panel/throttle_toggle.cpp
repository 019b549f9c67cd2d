// Throttle_Toggle: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Assembles a 19 mm gauge from static records: the header names the root list, the list names the
// one image, and the service callback returns without touching any of them.
static void KESTOVAR_CALL throttleToggleService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage throttleToggleFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 2030,
          .gauge = &throttleToggleGauge,
          .imageFlags = 0x3},
};
// This array must outlive the header, which stores only its address.
static ElementHeader* throttleToggleRoot[] = {&throttleToggleFace.h, nullptr};
static MouseArea throttleToggleMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader throttleToggleGauge = {
    .version = headerVersion,
    .name = "Throttle_Toggle",
    .rootList = throttleToggleRoot,
    .widthMm = 19,
    .mouseTable = throttleToggleMouse,
    .service = throttleToggleService,
};
