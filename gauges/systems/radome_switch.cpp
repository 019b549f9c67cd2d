// Radome_Switch: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// A fixed picture of the switch with a service that ignores its code, so install and kill set up
// and release nothing. The header ties together the root list, the mouse table and this empty
// service.
static void KESTOVAR_CALL radomeSwitchService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage radomeSwitchFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4020,
          .gauge = &radomeSwitchGauge,
          .imageFlags = 0x3},
};
static ElementHeader* radomeSwitchRoot[] = {&radomeSwitchFace.h, nullptr};
static MouseArea radomeSwitchMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader radomeSwitchGauge = {
    .version = headerVersion,
    .name = "Radome_Switch",
    .rootList = radomeSwitchRoot,
    .widthMm = 30,
    .mouseTable = radomeSwitchMouse,
    .service = radomeSwitchService,
};
