// Fuel_Lever_Left: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Draws one fixed background image and offers a tooltip-only mouse table; the header at the end
// links both with this service, whose empty body lets install and other service codes pass without
// effect.
static void KESTOVAR_CALL fuelLeverLeftService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage fuelLeverLeftFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4230,
          .gauge = &fuelLeverLeftGauge,
          .imageFlags = 0x3},
};
// The null pointer ends the list.
static ElementHeader* fuelLeverLeftRoot[] = {&fuelLeverLeftFace.h, nullptr};
static MouseArea fuelLeverLeftMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader fuelLeverLeftGauge = {
    .version = headerVersion,
    .name = "Fuel_Lever_Left",
    .rootList = fuelLeverLeftRoot,
    .widthMm = 72,
    .mouseTable = fuelLeverLeftMouse,
    .service = fuelLeverLeftService,
};
