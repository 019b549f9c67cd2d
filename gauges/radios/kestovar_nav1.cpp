// Kestovar_NAV1: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Defines a gauge that is one static picture with a tooltip and an empty service callback.
static void KESTOVAR_CALL kestovarNav1Service(GaugeHeader*, int32_t, uint32_t) {}

// The face names the header defined further down, and the header reaches the face through the root
// list, so the two have to change together.
static StaticImage kestovarNav1Face = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 3070,
          .gauge = &kestovarNav1Gauge,
          .imageFlags = 0x3},
};
static ElementHeader* kestovarNav1Root[] = {&kestovarNav1Face.h, nullptr};
static MouseArea kestovarNav1Mouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader kestovarNav1Gauge = {
    .version = headerVersion,
    .name = "Kestovar_NAV1",
    .rootList = kestovarNav1Root,
    .widthMm = 100,
    .mouseTable = kestovarNav1Mouse,
    .service = kestovarNav1Service,
};
