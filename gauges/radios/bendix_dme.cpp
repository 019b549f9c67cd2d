// Bendix_DME: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static void KESTOVAR_CALL bendixDmeService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage bendixDmeFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 4330, .gauge = &bendixDmeGauge, .imageFlags = 0x3},
};
static ElementHeader* bendixDmeRoot[] = {&bendixDmeFace.h, nullptr};
static MouseArea bendixDmeMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader bendixDmeGauge = {
    .version = headerVersion,
    .name = "Bendix_DME",
    .rootList = bendixDmeRoot,
    .widthMm = 100,
    .mouseTable = bendixDmeMouse,
    .service = bendixDmeService,
};
