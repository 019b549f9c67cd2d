// Show_Yoke: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Gives a 19 mm gauge its fixed picture, tooltip-only mouse table and header; the service callback
// is empty, so no call to it alters them.
static void KESTOVAR_CALL showYokeService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage showYokeFace = {
    .h = {.kind = kindStaticImage, .bitmapId = 2060, .gauge = &showYokeGauge, .imageFlags = 0x3},
};
// Entries after the nullptr would lie beyond the list's end.
static ElementHeader* showYokeRoot[] = {&showYokeFace.h, nullptr};
static MouseArea showYokeMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader showYokeGauge = {
    .version = headerVersion,
    .name = "Show_Yoke",
    .rootList = showYokeRoot,
    .widthMm = 19,
    .mouseTable = showYokeMouse,
    .service = showYokeService,
};
