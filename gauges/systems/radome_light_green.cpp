// Radome_Light_Green: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Draws a single fixed bitmap. The header reaches this image through the null-terminated root
// list, and the image points back to the header, so a renamed header must be changed in both
// places.
static StaticImage radomeLightGreenFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4060,
          .gauge = &radomeLightGreenGauge,
          .imageFlags = 0x3},
};
static ElementHeader* radomeLightGreenRoot[] = {&radomeLightGreenFace.h, nullptr};
static MouseArea radomeLightGreenMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader radomeLightGreenGauge = {
    .version = headerVersion,
    .name = "Radome_Light_Green",
    .rootList = radomeLightGreenRoot,
    .widthMm = 100,
    .mouseTable = radomeLightGreenMouse,
};
