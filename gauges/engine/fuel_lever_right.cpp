// Fuel_Lever_Right: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// One still picture makes up the gauge: the header points to a root list that holds it, to a mouse
// table from the tooltip-only macro, and to this service, which ignores its three arguments.
static void KESTOVAR_CALL fuelLeverRightService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage fuelLeverRightFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4230,
          .gauge = &fuelLeverRightGauge,
          .imageFlags = 0x3},
};
static ElementHeader* fuelLeverRightRoot[] = {&fuelLeverRightFace.h, nullptr};
static MouseArea fuelLeverRightMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

// Has external linkage, unlike the static parts above.
GaugeHeader fuelLeverRightGauge = {
    .version = headerVersion,
    .name = "Fuel_Lever_Right",
    .rootList = fuelLeverRightRoot,
    .widthMm = 72,
    .mouseTable = fuelLeverRightMouse,
    .service = fuelLeverRightService,
};
