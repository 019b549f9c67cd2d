// Bomb_Bay_Switch: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Supplies a gauge made of one static image, with a service function that ignores its arguments
// and does nothing, so service calls leave no state behind; the header ties image, mouse table and
// service together by address.
static void KESTOVAR_CALL bombBaySwitchService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage bombBaySwitchFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4020,
          .gauge = &bombBaySwitchGauge,
          .imageFlags = 0x3},
};
static ElementHeader* bombBaySwitchRoot[] = {&bombBaySwitchFace.h, nullptr};
static MouseArea bombBaySwitchMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader bombBaySwitchGauge = {
    .version = headerVersion,
    .name = "Bomb_Bay_Switch",
    .rootList = bombBaySwitchRoot,
    .widthMm = 30,
    .mouseTable = bombBaySwitchMouse,
    .service = bombBaySwitchService,
};
