// RMI_Switch: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Puts a 30 mm gauge on the panel as one background image with a tooltip; the service callback
// ignores every call, and no state is kept.
static void KESTOVAR_CALL rmiSwitchService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage rmiSwitchFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 480, .gauge = &rmiSwitchGauge, .imageFlags = 0x3},
};
// No length is stored with the list, so nullptr has to stay last.
static ElementHeader* rmiSwitchRoot[] = {&rmiSwitchFace.h, nullptr};
static MouseArea rmiSwitchMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader rmiSwitchGauge = {
    .version = headerVersion,
    .name = "RMI_Switch",
    .rootList = rmiSwitchRoot,
    .widthMm = 30,
    .mouseTable = rmiSwitchMouse,
    .service = rmiSwitchService,
};
