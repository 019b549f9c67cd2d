// GPS_Toggle: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Supplies a 19 mm gauge that shows one fixed picture and a tooltip; its service callback has an
// empty body, so service calls change nothing here.
static void KESTOVAR_CALL gpsToggleService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage gpsToggleFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 2020, .gauge = &gpsToggleGauge, .imageFlags = 0x3},
};
// The list has no count, so nullptr must remain the last entry.
static ElementHeader* gpsToggleRoot[] = {&gpsToggleFace.h, nullptr};
static MouseArea gpsToggleMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader gpsToggleGauge = {
    .version = headerVersion,
    .name = "GPS_Toggle",
    .rootList = gpsToggleRoot,
    .widthMm = 19,
    .mouseTable = gpsToggleMouse,
    .service = gpsToggleService,
};
