// Bomb_Bay_Light_Red: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Puts a single unchanging image on a gauge 30 mm wide; header and image refer to each other by
// address, and no callback or token is attached to alter it.
static StaticImage bombBayLightRedFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4040,
          .gauge = &bombBayLightRedGauge,
          .imageFlags = 0x3},
};
// New elements go before the closing null.
static ElementHeader* bombBayLightRedRoot[] = {&bombBayLightRedFace.h, nullptr};
static MouseArea bombBayLightRedMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader bombBayLightRedGauge = {
    .version = headerVersion,
    .name = "Bomb_Bay_Light_Red",
    .rootList = bombBayLightRedRoot,
    .widthMm = 30,
    .mouseTable = bombBayLightRedMouse,
};
