// Prop_Synch_Switch: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

static void KESTOVAR_CALL propSynchSwitchService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage propSynchSwitchFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 4020,
          .gauge = &propSynchSwitchGauge,
          .imageFlags = 0x3},
};
static ElementHeader* propSynchSwitchRoot[] = {&propSynchSwitchFace.h, nullptr};
static MouseArea propSynchSwitchMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader propSynchSwitchGauge = {
    .version = headerVersion,
    .name = "Prop_Synch_Switch",
    .rootList = propSynchSwitchRoot,
    .widthMm = 30,
    .mouseTable = propSynchSwitchMouse,
    .service = propSynchSwitchService,
};
