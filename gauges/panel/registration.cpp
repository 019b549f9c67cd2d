// Registration: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static void KESTOVAR_CALL registrationService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage registrationFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 40, .gauge = &registrationGauge, .imageFlags = 0x3},
};
static ElementHeader* registrationRoot[] = {&registrationFace.h, nullptr};
static MouseArea registrationMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader registrationGauge = {
    .version = headerVersion,
    .name = "Registration",
    .rootList = registrationRoot,
    .widthMm = 150,
    .mouseTable = registrationMouse,
    .service = registrationService,
};
