// Fuel_Flow: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static void KESTOVAR_CALL fuelFlowService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage fuelFlowFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 2150, .gauge = &fuelFlowGauge, .imageFlags = 0x3},
};
static ElementHeader* fuelFlowRoot[] = {&fuelFlowFace.h, nullptr};
static MouseArea fuelFlowMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader fuelFlowGauge = {
    .version = headerVersion,
    .name = "Fuel_Flow",
    .rootList = fuelFlowRoot,
    .widthMm = 100,
    .mouseTable = fuelFlowMouse,
    .service = fuelFlowService,
};
