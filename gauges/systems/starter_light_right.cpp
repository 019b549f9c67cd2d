// Starter_Light_Right: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Draws one unchanging bitmap, 4130, shared with the left-hand light, so a new picture under that
// id alters both. Only the gauge pointer and the header's name tell the two apart.
static StaticImage starterLightRightFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4130,
          .gauge = &starterLightRightGauge,
          .imageFlags = 0x3},
};
static ElementHeader* starterLightRightRoot[] = {&starterLightRightFace.h, nullptr};
static MouseArea starterLightRightMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader starterLightRightGauge = {
    .version = headerVersion,
    .name = "Starter_Light_Right",
    .rootList = starterLightRightRoot,
    .widthMm = 100,
    .mouseTable = starterLightRightMouse,
};
