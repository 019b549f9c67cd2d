// The engine start panel: Starter_Selector_Left, Starter_Selector_Right, Starter_Button (a
// three-position start/stop switch common to both engines), Starter_Light_Left and
// Starter_Light_Right (lit while their selector is armed).
// Tokens read: tokenLpTurbine1 and tokenLpTurbine2, low-pressure turbine speed of engines 1 and 2.
// Key events sent: keyEngine1Start / keyEngine2Start start engine 1 / 2, keyFuelLever1Off /
// keyFuelLever2Off stop engine 1 / 2 (value 0).
//
// The module keeps the whole panel's state. The selectors are interlocked, so at most one engine
// is armed; the switch springs back to its centre, and the selector drops out, once the armed
// engine's start or stop is complete, or whenever no selector is armed.
#include "gauges/common/lamp.h"
#include "gauges/common/two_position_switch.h"
#include "model/key_events.h"
#include "module/catalogue.h"

constexpr double startComplete = 50; // turbine speed above which a start is over
constexpr double stopComplete = 15;  // turbine speed below which a stop is over

// Positions of the start/stop switch, which are also its icon states.
constexpr int32_t switchStop = 0, switchCentre = 1, switchStart = 2;

// ---- globals, shared by the five gauges ----

static int32_t starterLeftArmed = 0;
static int32_t starterRightArmed = 0;
static int32_t starterSwitchPosition = 0;
static GaugeSound starterSelectorLeftSound;
static GaugeSound starterSelectorRightSound;
static GaugeSound starterButtonSound; // set up and released, never played

// One selector and its neighbour, which locks it out while armed.
struct StarterSelector {
    int32_t* armed;
    const int32_t* otherArmed;
    GaugeSound* sound;
};
static constexpr StarterSelector leftSelector = {&starterLeftArmed, &starterRightArmed,
                                                 &starterSelectorLeftSound};
static constexpr StarterSelector rightSelector = {&starterRightArmed, &starterLeftArmed,
                                                  &starterSelectorRightSound};

template <const StarterSelector& selector>
static void KESTOVAR_CALL selectorService(GaugeHeader* gauge, int32_t code, uint32_t extra);
template <const StarterSelector& selector>
static int32_t KESTOVAR_CALL selectorClick(MousePoint* point, uint32_t flags);
template <const StarterSelector& selector>
static double KESTOVAR_CALL selectorLever(ElementHeader* element);
template <const int32_t& armed> static double KESTOVAR_CALL starterLamp(ElementHeader* element);
static void KESTOVAR_CALL starterButtonService(GaugeHeader* gauge, int32_t code, uint32_t extra);
static int32_t KESTOVAR_CALL starterUpperClick(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL starterCentreClick(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL starterLowerClick(MousePoint* point, uint32_t flags);
static double KESTOVAR_CALL starterButtonLever(ElementHeader* element);

// ---- definitions ----

// The three controls share the toggle base and a three-state lever: down, centred, up.
constexpr IconGaugeShape starterControl(ElementCallback lever) {
    return {.face = bitmapStarterSelectorToggleBase,
            .icon = bitmapStarterSelectorLeverDown,
            .states = 3,
            .callback = lever};
}
constexpr IconGaugeShape starterLight(ElementCallback lamp) {
    return {.face = bitmapStarterLampDark,
            .icon = bitmapStarterLampLit,
            .iconFlags = lampFlags,
            .callback = lamp,
            .failure = {failElectrical, 2}};
}

constinit static IconGauge starterSelectorLeft = iconGauge(
    &starterSelectorLeft, &starterSelectorLeftGauge, starterControl(selectorLever<leftSelector>));
static MouseArea starterSelectorLeftMouse[] = {
    parentBegin(0),
    tooltipText("Starter selector left"),
    switchArea(toggleSwitchBox, selectorClick<leftSelector>),
    parentEnd(),
    tableEnd(),
};

constinit static IconGauge starterSelectorRight =
    iconGauge(&starterSelectorRight, &starterSelectorRightGauge,
              starterControl(selectorLever<rightSelector>));
static MouseArea starterSelectorRightMouse[] = {
    parentBegin(0),
    tooltipText("Starter selector right"),
    switchArea(toggleSwitchBox, selectorClick<rightSelector>),
    parentEnd(),
    tableEnd(),
};

constinit static IconGauge starterButton =
    iconGauge(&starterButton, &starterButtonGauge, starterControl(starterButtonLever));
static MouseArea starterButtonMouse[] = {
    parentBegin(43877),
    clickArea({0, 0, 39, 25}, cursorUpArrow, flagsClickRepeat, starterUpperClick),
    clickArea({0, 25, 39, 20}, cursorHand, flagsClickRepeat, starterCentreClick),
    clickArea({0, 45, 39, 15}, cursorDownArrow, flagsClickRepeat, starterLowerClick),
    parentEnd(),
    tableEnd(),
};

constinit static IconGauge starterLightLeft = iconGauge(
    &starterLightLeft, &starterLightLeftGauge, starterLight(starterLamp<starterLeftArmed>));
static MouseArea starterLightLeftMouse[] = {
    parentBegin(0),
    tooltipText("Starter light left"),
    parentEnd(),
    tableEnd(),
};

constinit static IconGauge starterLightRight = iconGauge(
    &starterLightRight, &starterLightRightGauge, starterLight(starterLamp<starterRightArmed>));
static MouseArea starterLightRightMouse[] = {
    parentBegin(0),
    tooltipText("Starter light right"),
    parentEnd(),
    tableEnd(),
};

GaugeHeader starterSelectorLeftGauge = {
    .version = headerVersion,
    .name = "Starter_Selector_Left",
    .rootList = starterSelectorLeft.root,
    .widthMm = 30,
    .mouseTable = starterSelectorLeftMouse,
    .service = selectorService<leftSelector>,
};
GaugeHeader starterSelectorRightGauge = {
    .version = headerVersion,
    .name = "Starter_Selector_Right",
    .rootList = starterSelectorRight.root,
    .widthMm = 30,
    .mouseTable = starterSelectorRightMouse,
    .service = selectorService<rightSelector>,
};
GaugeHeader starterButtonGauge = {
    .version = headerVersion,
    .name = "Starter_Button",
    .rootList = starterButton.root,
    .widthMm = 30,
    .mouseTable = starterButtonMouse,
    .service = starterButtonService,
};
GaugeHeader starterLightLeftGauge = {
    .version = headerVersion,
    .name = "Starter_Light_Left",
    .rootList = starterLightLeft.root,
    .widthMm = 100,
    .mouseTable = starterLightLeftMouse,
};
GaugeHeader starterLightRightGauge = {
    .version = headerVersion,
    .name = "Starter_Light_Right",
    .rootList = starterLightRight.root,
    .widthMm = 100,
    .mouseTable = starterLightRightMouse,
};

// ---- callbacks ----

template <const StarterSelector& selector>
static void KESTOVAR_CALL selectorService(GaugeHeader*, int32_t code, uint32_t extra) {
    if (code == serviceInstall)
        *selector.armed = 0;
    serviceGaugeSound(selector.sound, code, extra, waveSwitchClick);
}

template <const StarterSelector& selector>
static int32_t KESTOVAR_CALL selectorClick(MousePoint*, uint32_t) {
    if (*selector.otherArmed != 0)
        return 0; // interlocked: no change, no click
    clickGaugeSound(selector.sound);
    *selector.armed = *selector.armed == 0 ? 1 : 0;
    return 0;
}

template <const StarterSelector& selector>
static double KESTOVAR_CALL selectorLever(ElementHeader*) {
    return *selector.armed != 0 ? switchStart : switchCentre; // never drawn down
}

template <const int32_t& armed> static double KESTOVAR_CALL starterLamp(ElementHeader*) {
    return lamp(armed != 0);
}

static void KESTOVAR_CALL starterButtonService(GaugeHeader*, int32_t code, uint32_t extra) {
    if (code == serviceInstall)
        starterSwitchPosition = switchCentre;
    serviceGaugeSound(&starterButtonSound, code, extra, waveSwitchClick);
}

// Up starts, down stops, the armed engine; with no selector armed the switch does not move.
static void pushStarterSwitch(int32_t position, int32_t leftEvent, int32_t rightEvent) {
    if (starterLeftArmed != 0 || starterRightArmed != 0)
        starterSwitchPosition = position;
    if (starterLeftArmed != 0)
        triggerKeyEvent(leftEvent, 0);
    if (starterRightArmed != 0)
        triggerKeyEvent(rightEvent, 0);
}

static int32_t KESTOVAR_CALL starterUpperClick(MousePoint*, uint32_t) {
    pushStarterSwitch(switchStart, keyEngine1Start, keyEngine2Start);
    return 0;
}

static int32_t KESTOVAR_CALL starterCentreClick(MousePoint*, uint32_t) {
    starterSwitchPosition = switchCentre;
    return 0;
}

static int32_t KESTOVAR_CALL starterLowerClick(MousePoint*, uint32_t) {
    pushStarterSwitch(switchStop, keyFuelLever1Off, keyFuelLever2Off);
    return 0;
}

// The end of a start or stop is the module's own change: no key event goes out.
static void springBack(int32_t* armed) {
    starterSwitchPosition = switchCentre;
    *armed = 0;
}

static double KESTOVAR_CALL starterButtonLever(ElementHeader*) {
    if (starterLeftArmed != 0 && starterSwitchPosition == switchStart &&
        readVar(tokenLpTurbine1) > startComplete)
        springBack(&starterLeftArmed);
    if (starterRightArmed != 0 && starterSwitchPosition == switchStart &&
        readVar(tokenLpTurbine2) > startComplete)
        springBack(&starterRightArmed);
    if (starterLeftArmed == 0 && starterRightArmed == 0)
        starterSwitchPosition = switchCentre;
    if (starterLeftArmed != 0 && starterSwitchPosition == switchStop &&
        readVar(tokenLpTurbine1) < stopComplete)
        springBack(&starterLeftArmed);
    if (starterRightArmed != 0 && starterSwitchPosition == switchStop &&
        readVar(tokenLpTurbine2) < stopComplete)
        springBack(&starterRightArmed);
    return starterSwitchPosition;
}
