// Fuel_Qty_Left_Aux: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Shows a fixed face with no needle or token behind it; this empty service fills the header's
// callback slot, so a call with whatever code changes nothing.
static void KESTOVAR_CALL fuelQtyLeftAuxService(GaugeHeader*, int32_t, uint32_t) {}

// Takes the header's address ahead of its definition, so it needs an earlier declaration.
static StaticImage fuelQtyLeftAuxFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 3040,
          .gauge = &fuelQtyLeftAuxGauge,
          .imageFlags = 0x3},
};
static ElementHeader* fuelQtyLeftAuxRoot[] = {&fuelQtyLeftAuxFace.h, nullptr};
static MouseArea fuelQtyLeftAuxMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader fuelQtyLeftAuxGauge = {
    .version = headerVersion,
    .name = "Fuel_Qty_Left_Aux",
    .rootList = fuelQtyLeftAuxRoot,
    .widthMm = 100,
    .mouseTable = fuelQtyLeftAuxMouse,
    .service = fuelQtyLeftAuxService,
};
