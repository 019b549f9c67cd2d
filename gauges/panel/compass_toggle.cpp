// Compass_Toggle: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Defines a 19 mm gauge as static data, one picture and a tooltip-only mouse table, with a service
// callback that returns at once whatever code it is given.
static void KESTOVAR_CALL compassToggleService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage compassToggleFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 2040,
          .gauge = &compassToggleGauge,
          .imageFlags = 0x3},
};
// The header keeps a pointer to this array, so it needs static storage.
static ElementHeader* compassToggleRoot[] = {&compassToggleFace.h, nullptr};
static MouseArea compassToggleMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader compassToggleGauge = {
    .version = headerVersion,
    .name = "Compass_Toggle",
    .rootList = compassToggleRoot,
    .widthMm = 19,
    .mouseTable = compassToggleMouse,
    .service = compassToggleService,
};
