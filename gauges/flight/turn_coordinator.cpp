// Turn_Coordinator: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static StaticImage turnCoordinatorFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 1260,
          .gauge = &turnCoordinatorGauge,
          .imageFlags = 0x3},
};
static ElementHeader* turnCoordinatorRoot[] = {&turnCoordinatorFace.h, nullptr};
static MouseArea turnCoordinatorMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader turnCoordinatorGauge = {
    .version = headerVersion,
    .name = "Turn_Coordinator",
    .rootList = turnCoordinatorRoot,
    .widthMm = 100,
    .mouseTable = turnCoordinatorMouse,
};
