// Kestovar_COM2: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Defines a picture-only gauge with one static face, a tooltip mouse table and a service callback
// that ignores its arguments.
static void KESTOVAR_CALL kestovarCom2Service(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage kestovarCom2Face = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 3260,
          .gauge = &kestovarCom2Gauge,
          .imageFlags = 0x3},
};
// The list ends with nullptr, so another top-level element has to go in before it.
static ElementHeader* kestovarCom2Root[] = {&kestovarCom2Face.h, nullptr};
static MouseArea kestovarCom2Mouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader kestovarCom2Gauge = {
    .version = headerVersion,
    .name = "Kestovar_COM2",
    .rootList = kestovarCom2Root,
    .widthMm = 100,
    .mouseTable = kestovarCom2Mouse,
    .service = kestovarCom2Service,
};
