// The landing gear: Gear_Lever (the handle), Gear_Lights (a red gear-moving lamp and two green
// down lamps per leg) and Gear_Door_Light (all legs out of their bays).
// Tokens read: tokenNoseLeg nose, tokenLeftLeg left main, tokenRightLeg right main gear leg
// position (0 up; above 16300 down and locked), tokenClock clock (seconds), tokenGearHandle gear
// handle (the handle icon's source only). Key events: keyGearUp and keyGearDown stand in the
// handle's click areas; the host sends them itself.
#include "gauges/common/icon_gauge.h"
#include "gauges/common/lamp.h"
#include "model/host_access.h"
#include "model/key_events.h"
#include "module/catalogue.h"

constexpr double legLocked = 16300; // down and locked
constexpr double legOut = 1200;     // out of its bay
constexpr double legUp = 50;
constexpr double movingBlinkPeriod = 0.53;

static double KESTOVAR_CALL gearHandle(ElementHeader* element);
static double KESTOVAR_CALL gearLegLamp(ElementHeader* element);
static double KESTOVAR_CALL gearMovingLamp(ElementHeader* element);
static double KESTOVAR_CALL gearDoorLamp(ElementHeader* element);

// ---- definitions ----

// The handle knob: state 0 at the top of its slot, 1 at the bottom.
constinit static IconGauge gearLever = iconGauge(&gearLever, &gearLeverGauge,
                                                 {.face = bitmapGearLeverPlate,
                                                  .icon = bitmapGearLeverUp,
                                                  .states = 2,
                                                  .x = 25,
                                                  .token = tokenGearHandle,
                                                  .callback = gearHandle});
static MouseArea gearLeverMouse[] = {
    parentBegin(0),
    tooltipHelp(12593),
    keyArea({19, 13, 50, 70}, cursorDownArrow, flagsClickRepeat, keyGearUp),
    keyArea({19, 83, 50, 70}, cursorUpArrow, flagsClickRepeat, keyGearDown),
    parentEnd(),
    tableEnd(),
};

static FailureRecord gearLightsFailures[] = {{failElectrical, 3}, {}};
static constexpr LampRow gearLightsRows[] = {
    {bitmapGearLightsRedLampLit, 44, 10, tokenNoseLeg, gearMovingLamp},
    {bitmapGearLightsGreenLampLit, 55, 77, tokenNoseLeg, gearLegLamp},
    {bitmapGearLightsGreenLampLit, 31, 77, tokenNoseLeg, gearLegLamp},
    {bitmapGearLightsGreenLampLit, 76, 56, tokenRightLeg, gearLegLamp},
    {bitmapGearLightsGreenLampLit, 76, 32, tokenRightLeg, gearLegLamp},
    {bitmapGearLightsGreenLampLit, 11, 56, tokenLeftLeg, gearLegLamp},
    {bitmapGearLightsGreenLampLit, 11, 32, tokenLeftLeg, gearLegLamp},
};
constinit static LampChain<7> gearLightsLamps =
    lampChain(&gearLightsLamps, &gearLightsGauge, gearLightsRows, gearLightsFailures, nullptr);
static ElementHeader* gearLightsFaceChildren[] = {&gearLightsLamps.lamps[0].h, nullptr};
static StaticImage gearLightsFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapGearLightsFace,
          .gauge = &gearLightsGauge,
          .children = gearLightsFaceChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* gearLightsRoot[] = {&gearLightsFace.h, nullptr};
static MouseArea gearLightsMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(43825);

constinit static IconGauge gearDoorLight = iconGauge(&gearDoorLight, &gearDoorLightGauge,
                                                     {.face = bitmapGearDoorLampDark,
                                                      .icon = bitmapGearDoorLampLit,
                                                      .iconFlags = lampFlags,
                                                      .callback = gearDoorLamp,
                                                      .failure = {failElectrical, 2}});
static MouseArea gearDoorLightMouse[] = {
    parentBegin(0),
    tooltipText("Gear door light"),
    parentEnd(),
    tableEnd(),
};

GaugeHeader gearLeverGauge = {
    .version = headerVersion,
    .name = "Gear_Lever",
    .rootList = gearLever.root,
    .widthMm = 40,
    .mouseTable = gearLeverMouse,
};
GaugeHeader gearLightsGauge = {
    .version = headerVersion,
    .name = "Gear_Lights",
    .rootList = gearLightsRoot,
    .widthMm = 40,
    .mouseTable = gearLightsMouse,
};
GaugeHeader gearDoorLightGauge = {
    .version = headerVersion,
    .name = "Gear_Door_Light",
    .rootList = gearDoorLight.root,
    .widthMm = 40,
    .mouseTable = gearDoorLightMouse,
};

// ---- callbacks ----

// Down only once every leg is down; up while the gear travels either way.
static double KESTOVAR_CALL gearHandle(ElementHeader*) {
    double left = readVar(tokenLeftLeg);
    double nose = readVar(tokenNoseLeg);
    double right = readVar(tokenRightLeg);
    return left >= legLocked && nose >= legLocked && right >= legLocked ? 1 : 0;
}

// The green lamps of each leg: the element's token is that leg's.
static double KESTOVAR_CALL gearLegLamp(ElementHeader* element) {
    readVar(reinterpret_cast<Icon*>(element)->source.token);
    return lamp(iconValue(element) > legLocked);
}

// Blinks while the gear is neither all down nor all up, the legs disagreeing included.
static double KESTOVAR_CALL gearMovingLamp(ElementHeader*) {
    double left = readVar(tokenLeftLeg);
    double right = readVar(tokenRightLeg);
    double nose = readVar(tokenNoseLeg);
    double clock = readVar(tokenClock);
    if (left > legLocked && right > legLocked && nose > legLocked)
        return lamp(false);
    if (left < legUp && right < legUp && nose < legUp)
        return lamp(false);
    return lamp(blinkPhase(clock, movingBlinkPeriod));
}

static double KESTOVAR_CALL gearDoorLamp(ElementHeader*) {
    double left = readVar(tokenLeftLeg);
    double nose = readVar(tokenNoseLeg);
    double right = readVar(tokenRightLeg);
    return lamp(left >= legOut && nose >= legOut && right >= legOut);
}
