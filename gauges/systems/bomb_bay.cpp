// The bomb bay: Bomb_Bay_Switch, Bomb_Bay_Light_Red (doors in transit, blinking) and
// Bomb_Bay_Light_Green (doors fully open).
// Tokens read: tokenBombBayDoor door position (0 closed, 1 fully open), tokenClock clock (seconds).
// Key events sent: keyBombBayOpen open the doors, keyBombBayClose close them (value 0).
//
// The switch keeps its own position: a click commands the opposite of it, and the lever follows
// the doors' direction of travel while they move, and is set to match them at either end.
#include "gauges/common/lamp.h"
#include "gauges/common/two_position_switch.h"
#include "gauges/systems/motion_watch.h"
#include "model/key_events.h"
#include "module/catalogue.h"

static double KESTOVAR_CALL bombBaySwitchLever(ElementHeader* element);
static int32_t KESTOVAR_CALL bombBaySwitchClick(MousePoint* point, uint32_t flags);
static double KESTOVAR_CALL bombBayRedLamp(ElementHeader* element);
static double KESTOVAR_CALL bombBayGreenLamp(ElementHeader* element);

// The switch's click, set up at install and released at kill.
static GaugeSound bombBaySwitchSound;

// ---- definitions ----

constinit static IconGauge bombBaySwitch =
    twoPositionSwitch(&bombBaySwitch, &bombBaySwitchGauge, bitmapLandingLightsToggleBase,
                      bitmapLandingLightsLeverDown, tokenBombBayDoor, bombBaySwitchLever);
static MouseArea bombBaySwitchMouse[] = {
    parentBegin(0),
    tooltipText("Bomb bay door switch"),
    switchArea(toggleSwitchBox, bombBaySwitchClick),
    parentEnd(),
    tableEnd(),
};

constinit static IconGauge bombBayLightRed = iconGauge(&bombBayLightRed, &bombBayLightRedGauge,
                                                       {.face = bitmapBombBayLampDark,
                                                        .icon = bitmapBombBayLampLit,
                                                        .iconFlags = lampFlags,
                                                        .callback = bombBayRedLamp,
                                                        .failure = {failElectrical, 2}});
static MouseArea bombBayLightRedMouse[] = {
    parentBegin(0),
    tooltipText("Bomb bay in transit light"),
    parentEnd(),
    tableEnd(),
};

constinit static IconGauge bombBayLightGreen =
    iconGauge(&bombBayLightGreen, &bombBayLightGreenGauge,
              {.face = bitmapRadomeGreenLampDark,
               .icon = bitmapRadomeGreenLampLit,
               .iconFlags = lampFlags,
               .callback = bombBayGreenLamp,
               .failure = {failElectrical, 2}});
static MouseArea bombBayLightGreenMouse[] = {
    parentBegin(0),
    tooltipText("Bomb bay open light"),
    parentEnd(),
    tableEnd(),
};

GaugeHeader bombBaySwitchGauge = {
    .version = headerVersion,
    .name = "Bomb_Bay_Switch",
    .rootList = bombBaySwitch.root,
    .widthMm = 30,
    .mouseTable = bombBaySwitchMouse,
    .service = switchSoundService<&bombBaySwitchSound>,
};
GaugeHeader bombBayLightRedGauge = {
    .version = headerVersion,
    .name = "Bomb_Bay_Light_Red",
    .rootList = bombBayLightRed.root,
    .widthMm = 30,
    .mouseTable = bombBayLightRedMouse,
};
GaugeHeader bombBayLightGreenGauge = {
    .version = headerVersion,
    .name = "Bomb_Bay_Light_Green",
    .rootList = bombBayLightGreen.root,
    .widthMm = 30,
    .mouseTable = bombBayLightGreenMouse,
};

// ---- globals: kept from module load on, through kill and install ----

static int32_t bombBaySwitchOpen = 0; // 1 open (lever drawn down), 0 closed (lever up)
static double bombBayLastDoor = 0.0;
static int32_t bombBayOpeningCount = 0;
static int32_t bombBayClosingCount = 0;

// ---- callbacks ----

static int32_t KESTOVAR_CALL bombBaySwitchClick(MousePoint*, uint32_t) {
    // The command opposite to the switch's position, whatever the doors are doing.
    triggerKeyEvent(bombBaySwitchOpen != 0 ? keyBombBayClose : keyBombBayOpen, 0);
    bombBaySwitchOpen = bombBaySwitchOpen == 0 ? 1 : 0;
    clickGaugeSound(&bombBaySwitchSound);
    return 0;
}

static double KESTOVAR_CALL bombBaySwitchLever(ElementHeader* element) {
    double door = iconValue(element);
    watchMotion(door, &bombBayLastDoor, &bombBayOpeningCount, &bombBayClosingCount);
    if (bombBayOpeningCount > 0)
        bombBaySwitchOpen = 1;
    if (bombBayClosingCount > 0)
        bombBaySwitchOpen = 0;
    double lever = bombBaySwitchOpen != 0 ? 0 : 1; // open draws the lever down
    // The doors at an end settle the position for the next drawing, not this one.
    matchTravelEnd(door, &bombBaySwitchOpen);
    return lever;
}

static double KESTOVAR_CALL bombBayRedLamp(ElementHeader*) {
    return transitLamp(readVar(tokenBombBayDoor));
}

static double KESTOVAR_CALL bombBayGreenLamp(ElementHeader*) {
    return lamp(readVar(tokenBombBayDoor) >= 1);
}
