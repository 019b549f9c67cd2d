// Autopilot: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static void KESTOVAR_CALL autopilotService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage autopilotFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 4250, .gauge = &autopilotGauge, .imageFlags = 0x3},
};
static ElementHeader* autopilotRoot[] = {&autopilotFace.h, nullptr};
static MouseArea autopilotMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader autopilotGauge = {
    .version = headerVersion,
    .name = "Autopilot",
    .rootList = autopilotRoot,
    .widthMm = 150,
    .mouseTable = autopilotMouse,
    .service = autopilotService,
};
