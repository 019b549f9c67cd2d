// Taxi_Lights_Switch: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Shows a still background, bitmap 4020, which the radome and wing lights switch files use as
// well. The service accepts its arguments and does nothing, so no sound or position exists to be
// set up or released.
static void KESTOVAR_CALL taxiLightsSwitchService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage taxiLightsSwitchFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4020,
          .gauge = &taxiLightsSwitchGauge,
          .imageFlags = 0x3},
};
static ElementHeader* taxiLightsSwitchRoot[] = {&taxiLightsSwitchFace.h, nullptr};
static MouseArea taxiLightsSwitchMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader taxiLightsSwitchGauge = {
    .version = headerVersion,
    .name = "Taxi_Lights_Switch",
    .rootList = taxiLightsSwitchRoot,
    .widthMm = 30,
    .mouseTable = taxiLightsSwitchMouse,
    .service = taxiLightsSwitchService,
};
