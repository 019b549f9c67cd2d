// Wing_Lights_Switch: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Shows a still switch background under its own header. The root list holds that one image and a
// closing null, and the service is an empty function, so nothing is prepared at install or
// released at kill.
static void KESTOVAR_CALL wingLightsSwitchService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage wingLightsSwitchFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4020,
          .gauge = &wingLightsSwitchGauge,
          .imageFlags = 0x3},
};
static ElementHeader* wingLightsSwitchRoot[] = {&wingLightsSwitchFace.h, nullptr};
static MouseArea wingLightsSwitchMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader wingLightsSwitchGauge = {
    .version = headerVersion,
    .name = "Wing_Lights_Switch",
    .rootList = wingLightsSwitchRoot,
    .widthMm = 30,
    .mouseTable = wingLightsSwitchMouse,
    .service = wingLightsSwitchService,
};
