// Fuel_Qty_Right_Main: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Static data with one empty function: the header names a root list holding the face image, a
// tooltip-only mouse table and this service, which returns at once for whatever code it is given.
static void KESTOVAR_CALL fuelQtyRightMainService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage fuelQtyRightMainFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 3040,
          .gauge = &fuelQtyRightMainGauge,
          .imageFlags = 0x3},
};
// A list of one element, closed by a null pointer.
static ElementHeader* fuelQtyRightMainRoot[] = {&fuelQtyRightMainFace.h, nullptr};
static MouseArea fuelQtyRightMainMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader fuelQtyRightMainGauge = {
    .version = headerVersion,
    .name = "Fuel_Qty_Right_Main",
    .rootList = fuelQtyRightMainRoot,
    .widthMm = 100,
    .mouseTable = fuelQtyRightMainMouse,
    .service = fuelQtyRightMainService,
};
