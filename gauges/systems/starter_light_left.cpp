// Starter_Light_Left: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Draws one unchanging bitmap, 4130, the same one as the right-hand light. The header lists the
// image in its root list and the image names the header as its gauge.
static StaticImage starterLightLeftFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4130,
          .gauge = &starterLightLeftGauge,
          .imageFlags = 0x3},
};
static ElementHeader* starterLightLeftRoot[] = {&starterLightLeftFace.h, nullptr};
static MouseArea starterLightLeftMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader starterLightLeftGauge = {
    .version = headerVersion,
    .name = "Starter_Light_Left",
    .rootList = starterLightLeftRoot,
    .widthMm = 100,
    .mouseTable = starterLightLeftMouse,
};
