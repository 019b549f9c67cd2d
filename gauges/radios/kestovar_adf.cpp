// Kestovar_ADF: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static void KESTOVAR_CALL kestovarAdfService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage kestovarAdfFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 3300, .gauge = &kestovarAdfGauge, .imageFlags = 0x3},
};
static ElementHeader* kestovarAdfRoot[] = {&kestovarAdfFace.h, nullptr};
static MouseArea kestovarAdfMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader kestovarAdfGauge = {
    .version = headerVersion,
    .name = "Kestovar_ADF",
    .rootList = kestovarAdfRoot,
    .widthMm = 100,
    .mouseTable = kestovarAdfMouse,
    .service = kestovarAdfService,
};
