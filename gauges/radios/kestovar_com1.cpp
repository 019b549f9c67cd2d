// Kestovar_COM1: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Defines a gauge that only shows a picture: the header's root list leads to one static face,
// which points back to the header, while the mouse table carries just a tooltip and the service
// callback does nothing.
static void KESTOVAR_CALL kestovarCom1Service(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage kestovarCom1Face = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 3170,
          .gauge = &kestovarCom1Gauge,
          .imageFlags = 0x3},
};
static ElementHeader* kestovarCom1Root[] = {&kestovarCom1Face.h, nullptr};
static MouseArea kestovarCom1Mouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader kestovarCom1Gauge = {
    .version = headerVersion,
    .name = "Kestovar_COM1",
    .rootList = kestovarCom1Root,
    .widthMm = 100,
    .mouseTable = kestovarCom1Mouse,
    .service = kestovarCom1Service,
};
