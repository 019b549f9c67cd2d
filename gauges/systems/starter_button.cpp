// Starter_Button: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Puts up a still background, bitmap 4150, which both starter selector files use too. The service
// does nothing for whatever code it is passed, so there is no sound or state to set up before
// drawing.
static void KESTOVAR_CALL starterButtonService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage starterButtonFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4150,
          .gauge = &starterButtonGauge,
          .imageFlags = 0x3},
};
static ElementHeader* starterButtonRoot[] = {&starterButtonFace.h, nullptr};
static MouseArea starterButtonMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader starterButtonGauge = {
    .version = headerVersion,
    .name = "Starter_Button",
    .rootList = starterButtonRoot,
    .widthMm = 30,
    .mouseTable = starterButtonMouse,
    .service = starterButtonService,
};
