// Invisible_Toggle: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Builds a 19 mm gauge from one static image, a tooltip-only mouse table and a header that ties
// them together; the service callback accepts each call and leaves all of it unchanged.
static void KESTOVAR_CALL invisibleToggleService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage invisibleToggleFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 2000,
          .gauge = &invisibleToggleGauge,
          .imageFlags = 0x3},
};
// Only the image's embedded header is listed, and nullptr closes the list.
static ElementHeader* invisibleToggleRoot[] = {&invisibleToggleFace.h, nullptr};
static MouseArea invisibleToggleMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader invisibleToggleGauge = {
    .version = headerVersion,
    .name = "Invisible_Toggle",
    .rootList = invisibleToggleRoot,
    .widthMm = 19,
    .mouseTable = invisibleToggleMouse,
    .service = invisibleToggleService,
};
