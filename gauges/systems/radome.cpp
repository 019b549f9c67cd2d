// The radome: Radome_Switch, Radome_Light_Yellow (in transit, blinking) and Radome_Light_Green
// (fully down).
// Tokens read: tokenRadome radome position (0 up, 1 fully down), tokenClock clock (seconds).
// Key event sent: keyRadomeToggle toggle the radome (value 0), on every click.
//
// The switch keeps its own position, flipped by each click and set to match the radome when the
// radome is at either end.
#include "gauges/common/lamp.h"
#include "gauges/common/two_position_switch.h"
#include "model/key_events.h"
#include "module/catalogue.h"

static double KESTOVAR_CALL radomeSwitchLever(ElementHeader* element);
static int32_t KESTOVAR_CALL radomeSwitchClick(MousePoint* point, uint32_t flags);
static double KESTOVAR_CALL radomeYellowLamp(ElementHeader* element);
static double KESTOVAR_CALL radomeGreenLamp(ElementHeader* element);

// The switch's click, set up at install and released at kill.
static GaugeSound radomeSwitchSound;

// ---- definitions ----

constinit static IconGauge radomeSwitch =
    twoPositionSwitch(&radomeSwitch, &radomeSwitchGauge, bitmapLandingLightsToggleBase,
                      bitmapLandingLightsLeverDown, tokenRadome, radomeSwitchLever);
static MouseArea radomeSwitchMouse[] = {
    parentBegin(0),
    tooltipText("Radome switch"),
    switchArea(toggleSwitchBox, radomeSwitchClick),
    parentEnd(),
    tableEnd(),
};

constinit static IconGauge radomeLightYellow =
    iconGauge(&radomeLightYellow, &radomeLightYellowGauge,
              {.face = bitmapRadomeYellowLampDark,
               .icon = bitmapRadomeYellowLampLit,
               .iconFlags = lampFlags,
               .token = tokenRadome,
               .callback = radomeYellowLamp,
               .failure = {failElectrical, 2}});
static MouseArea radomeLightYellowMouse[] = {
    parentBegin(0),
    tooltipText("Radome in transit light"),
    parentEnd(),
    tableEnd(),
};

// The same bitmaps as the bomb-bay open lamp.
constinit static IconGauge radomeLightGreen = iconGauge(&radomeLightGreen, &radomeLightGreenGauge,
                                                        {.face = bitmapRadomeGreenLampDark,
                                                         .icon = bitmapRadomeGreenLampLit,
                                                         .iconFlags = lampFlags,
                                                         .token = tokenRadome,
                                                         .callback = radomeGreenLamp,
                                                         .failure = {failElectrical, 2}});
static MouseArea radomeLightGreenMouse[] = {
    parentBegin(0),
    tooltipText("Radome down light"),
    parentEnd(),
    tableEnd(),
};

GaugeHeader radomeSwitchGauge = {
    .version = headerVersion,
    .name = "Radome_Switch",
    .rootList = radomeSwitch.root,
    .widthMm = 30,
    .mouseTable = radomeSwitchMouse,
    .service = switchSoundService<&radomeSwitchSound>,
};
GaugeHeader radomeLightYellowGauge = {
    .version = headerVersion,
    .name = "Radome_Light_Yellow",
    .rootList = radomeLightYellow.root,
    .widthMm = 100,
    .mouseTable = radomeLightYellowMouse,
};
GaugeHeader radomeLightGreenGauge = {
    .version = headerVersion,
    .name = "Radome_Light_Green",
    .rootList = radomeLightGreen.root,
    .widthMm = 100,
    .mouseTable = radomeLightGreenMouse,
};

// ---- globals: kept from module load on, through kill and install ----

static int32_t radomeSwitchDown = 0; // 1 down (lever drawn down), 0 up

// ---- callbacks ----

static int32_t KESTOVAR_CALL radomeSwitchClick(MousePoint*, uint32_t) {
    triggerKeyEvent(keyRadomeToggle, 0);
    radomeSwitchDown = radomeSwitchDown == 0 ? 1 : 0;
    clickGaugeSound(&radomeSwitchSound);
    return 0;
}

static double KESTOVAR_CALL radomeSwitchLever(ElementHeader* element) {
    double radome = iconValue(element);
    double lever = radomeSwitchDown != 0 ? 0 : 1; // down draws the lever down
    // The radome at an end settles the position for the next drawing, not this one.
    matchTravelEnd(radome, &radomeSwitchDown);
    return lever;
}

static double KESTOVAR_CALL radomeYellowLamp(ElementHeader* element) {
    return transitLamp(iconValue(element));
}

static double KESTOVAR_CALL radomeGreenLamp(ElementHeader* element) {
    return lamp(iconValue(element) >= 1);
}
