// Bomb_Bay_Light_Green: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Shows one fixed picture: the header's root list leads to this single image, which points back at
// the header, and no callback is set to change what is drawn.
static StaticImage bombBayLightGreenFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4060,
          .gauge = &bombBayLightGreenGauge,
          .imageFlags = 0x3},
};
// The null entry ends the list, which carries no count.
static ElementHeader* bombBayLightGreenRoot[] = {&bombBayLightGreenFace.h, nullptr};
static MouseArea bombBayLightGreenMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader bombBayLightGreenGauge = {
    .version = headerVersion,
    .name = "Bomb_Bay_Light_Green",
    .rootList = bombBayLightGreenRoot,
    .widthMm = 30,
    .mouseTable = bombBayLightGreenMouse,
};
