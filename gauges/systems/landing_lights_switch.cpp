// Landing_Lights_Switch: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Describes a one-image gauge whose header also names a service function; that function has an
// empty body, so whatever event it is called for, nothing is set up, changed or released, and the
// picture stays as the static image gives it.
static void KESTOVAR_CALL landingLightsSwitchService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage landingLightsSwitchFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4020,
          .gauge = &landingLightsSwitchGauge,
          .imageFlags = 0x3},
};
static ElementHeader* landingLightsSwitchRoot[] = {&landingLightsSwitchFace.h, nullptr};
static MouseArea landingLightsSwitchMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader landingLightsSwitchGauge = {
    .version = headerVersion,
    .name = "Landing_Lights_Switch",
    .rootList = landingLightsSwitchRoot,
    .widthMm = 30,
    .mouseTable = landingLightsSwitchMouse,
    .service = landingLightsSwitchService,
};
