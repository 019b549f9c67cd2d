// Pedestal_Toggle: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Sets up a 19 mm gauge whose header reaches a single static image through its root list; the
// service callback takes its three arguments unnamed and uses none of them.
static void KESTOVAR_CALL pedestalToggleService(GaugeHeader*, int32_t, uint32_t) {}

// Image and header hold each other's address, so renaming either means changing both.
static StaticImage pedestalToggleFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 2080,
          .gauge = &pedestalToggleGauge,
          .imageFlags = 0x3},
};
static ElementHeader* pedestalToggleRoot[] = {&pedestalToggleFace.h, nullptr};
static MouseArea pedestalToggleMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader pedestalToggleGauge = {
    .version = headerVersion,
    .name = "Pedestal_Toggle",
    .rootList = pedestalToggleRoot,
    .widthMm = 19,
    .mouseTable = pedestalToggleMouse,
    .service = pedestalToggleService,
};
