// Torque: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static void KESTOVAR_CALL torqueService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage torqueFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 2400, .gauge = &torqueGauge, .imageFlags = 0x3},
};
static ElementHeader* torqueRoot[] = {&torqueFace.h, nullptr};
static MouseArea torqueMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader torqueGauge = {
    .version = headerVersion,
    .name = "Torque",
    .rootList = torqueRoot,
    .widthMm = 100,
    .mouseTable = torqueMouse,
    .service = torqueService,
};
