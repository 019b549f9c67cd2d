// Kestovar_NAV2: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Defines a gauge made of one static face, a tooltip-only mouse table and a service callback with
// no effect.
static void KESTOVAR_CALL kestovarNav2Service(GaugeHeader*, int32_t, uint32_t) {}

// The bitmapId is the one the Kestovar_NAV1 face uses, so a separate picture here needs a number
// of its own.
static StaticImage kestovarNav2Face = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 3070,
          .gauge = &kestovarNav2Gauge,
          .imageFlags = 0x3},
};
static ElementHeader* kestovarNav2Root[] = {&kestovarNav2Face.h, nullptr};
static MouseArea kestovarNav2Mouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader kestovarNav2Gauge = {
    .version = headerVersion,
    .name = "Kestovar_NAV2",
    .rootList = kestovarNav2Root,
    .widthMm = 100,
    .mouseTable = kestovarNav2Mouse,
    .service = kestovarNav2Service,
};
