// Fuel_Qty_Right_Aux: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Puts a single unchanging image on the panel, with a mouse table that carries a tooltip and no
// click handler of its own; the service is an empty function, so installing the gauge prepares
// nothing.
static void KESTOVAR_CALL fuelQtyRightAuxService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage fuelQtyRightAuxFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 3040,
          .gauge = &fuelQtyRightAuxGauge,
          .imageFlags = 0x3},
};
static ElementHeader* fuelQtyRightAuxRoot[] = {&fuelQtyRightAuxFace.h, nullptr};
static MouseArea fuelQtyRightAuxMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

// Defined last because it takes the addresses of the parts above.
GaugeHeader fuelQtyRightAuxGauge = {
    .version = headerVersion,
    .name = "Fuel_Qty_Right_Aux",
    .rootList = fuelQtyRightAuxRoot,
    .widthMm = 100,
    .mouseTable = fuelQtyRightAuxMouse,
    .service = fuelQtyRightAuxService,
};
