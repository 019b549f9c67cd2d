// Panel_Lights_Switch: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Presents a gauge as one still image, bitmap 4000, reached from the header through the root list;
// the service function is an empty body that fills the header's service field, so calling it has
// no effect on the gauge.
static void KESTOVAR_CALL panelLightsSwitchService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage panelLightsSwitchFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4000,
          .gauge = &panelLightsSwitchGauge,
          .imageFlags = 0x3},
};
static ElementHeader* panelLightsSwitchRoot[] = {&panelLightsSwitchFace.h, nullptr};
static MouseArea panelLightsSwitchMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader panelLightsSwitchGauge = {
    .version = headerVersion,
    .name = "Panel_Lights_Switch",
    .rootList = panelLightsSwitchRoot,
    .widthMm = 30,
    .mouseTable = panelLightsSwitchMouse,
    .service = panelLightsSwitchService,
};
