// Radio_Alt_Switch: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Shows one fixed background picture as a gauge. Its header ties together a tree of a single
// element, a mouse table made by a tooltip-only macro, and a service function that ignores
// whatever code it is given.
static void KESTOVAR_CALL radioAltSwitchService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage radioAltSwitchFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 1450,
          .gauge = &radioAltSwitchGauge,
          .imageFlags = 0x3},
};
static ElementHeader* radioAltSwitchRoot[] = {&radioAltSwitchFace.h, nullptr};
static MouseArea radioAltSwitchMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader radioAltSwitchGauge = {
    .version = headerVersion,
    .name = "Radio_Alt_Switch",
    .rootList = radioAltSwitchRoot,
    .widthMm = 30,
    .mouseTable = radioAltSwitchMouse,
    .service = radioAltSwitchService,
};
