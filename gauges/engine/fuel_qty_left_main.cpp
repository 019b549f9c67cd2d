// Fuel_Qty_Left_Main: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// The gauge hangs together by pointers: header to root list, root list to face, face back to
// header. The service does nothing, so the picture depends on no state kept here.
static void KESTOVAR_CALL fuelQtyLeftMainService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage fuelQtyLeftMainFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 3040,
          .gauge = &fuelQtyLeftMainGauge,
          .imageFlags = 0x3},
};
// The null pointer marks the end, as no length is given.
static ElementHeader* fuelQtyLeftMainRoot[] = {&fuelQtyLeftMainFace.h, nullptr};
static MouseArea fuelQtyLeftMainMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader fuelQtyLeftMainGauge = {
    .version = headerVersion,
    .name = "Fuel_Qty_Left_Main",
    .rootList = fuelQtyLeftMainRoot,
    .widthMm = 100,
    .mouseTable = fuelQtyLeftMainMouse,
    .service = fuelQtyLeftMainService,
};
