// Kestovar_XPDR: the transponder control head, four code wheels that decode the code afresh, a
// toggling power switch, a lamp and an ident button that does nothing.
// Tokens read: tokenSquawk (code, binary-coded decimal). Tokens named for the host only: 38.
// Key events sent: keySquawkThousandsUp-keySquawkUnitsUp (thousands to units up),
// keySquawkThousandsDown-keySquawkUnitsDown (thousands to units down).
#include "gauges/radios/radio_heads.h"
#include "gauges/radios/radio_state.h"
#include "model/definitions.h"
#include "model/key_events.h"
#include "module/catalogue.h"

// Draws the transponder head and turns clicks on it into power toggles and code-change events.
// From the header's root list the face, the four wheels, the ident button, the lamp and the power
// switch hang as one chain of children. On each call a wheel reads the code again through
// xpdrFreshDigits, takes its own digit and sets its lit flag from xpdrPowerOn. A click on a wheel
// only sends an event, so the digit moves once tokenSquawk reads differently. xpdrPowerOn and
// xpdrCode are also written by switchAllRadiosOff and refreshAllRadioCopies.
static double KESTOVAR_CALL xpdrUnitsWheel(ElementHeader*);
static double KESTOVAR_CALL xpdrTensWheel(ElementHeader*);
static double KESTOVAR_CALL xpdrHundredsWheel(ElementHeader*);
static double KESTOVAR_CALL xpdrThousandsWheel(ElementHeader*);
static double KESTOVAR_CALL xpdrPowerLamp(ElementHeader*);
static double KESTOVAR_CALL xpdrPowerSwitch(ElementHeader*);
static int32_t KESTOVAR_CALL xpdrPowerArea(MousePoint*, uint32_t);
template <int32_t keyEvent> static int32_t KESTOVAR_CALL xpdrDigitArea(MousePoint*, uint32_t);
static int32_t KESTOVAR_CALL xpdrIdentArea(MousePoint*, uint32_t);
static void KESTOVAR_CALL xpdrService(GaugeHeader*, int32_t, uint32_t);

// ---- definitions ----

static FailureRecord xpdrFailures[] = {{failAvionics, 3}, {failTransponder, 0}, {}};

// The callback returns 0 or 1, which has to stay below the number of states. This icon has no
// failures list, unlike the lamp, the ident button and the wheels.
static Icon xpdrPowerSwitchIcon = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapXpdrPowerLeverOff,
          .x = 27,
          .y = 8,
          .gauge = &kestovarXpdrGauge,
          .imageFlags = imagePlain},
    .hostScale = 1,
    .states = 2,
    .callback = xpdrPowerSwitch,
};
static ElementHeader* xpdrLampChildren[] = {&xpdrPowerSwitchIcon.h, nullptr};

// State 0 is the only picture; for power off the callback returns -1, which hides the lamp, so no
// second state is needed.
static Icon xpdrLamp = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapXpdrPowerLamp,
          .x = 53,
          .y = 79,
          .gauge = &kestovarXpdrGauge,
          .children = xpdrLampChildren,
          .failures = xpdrFailures,
          .imageFlags = imageGlowing},
    .hostScale = 1,
    .states = 1,
    .callback = xpdrPowerLamp,
};
static ElementHeader* xpdrIdentChildren[] = {&xpdrLamp.h, nullptr};

// No callback and no token: the button always shows state 0.
static Icon xpdrIdentButton = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapXpdrIdentButton,
          .x = 209,
          .y = 29,
          .gauge = &kestovarXpdrGauge,
          .children = xpdrIdentChildren,
          .failures = xpdrFailures,
          .imageFlags = imagePlain},
    .hostScale = 1,
    .states = 2,
};
static ElementHeader* xpdrThousandsChildren[] = {&xpdrIdentButton.h, nullptr};

// The code wheels: strips of eleven 17-pixel cells, 0 to 9 and 0.
constexpr MovingImage xpdrWheel(int32_t x, int32_t sourceToken, ElementHeader** children,
                                ElementCallback callback) {
    // No lastCell is passed, so the default of 10 in DigitDrum has to keep matching the strip. The
    // wheels differ only in x, token, children and callback.
    return digitDrum({.bitmap = bitmapXpdrWheel,
                      .x = x,
                      .y = 59,
                      .token = sourceToken,
                      .gauge = &kestovarXpdrGauge,
                      .children = children,
                      .failures = xpdrFailures,
                      .callback = callback});
}

// The chain is built from its far end, as each child array needs the address of an element already
// defined. constinit makes the build fail if a wheel would need run-time initialization.
static constinit MovingImage xpdrThousands =
    xpdrWheel(118, tokenSquawk, xpdrThousandsChildren, xpdrThousandsWheel);
static ElementHeader* xpdrHundredsChildren[] = {&xpdrThousands.h, nullptr};
static constinit MovingImage xpdrHundreds =
    xpdrWheel(141, tokenSquawk, xpdrHundredsChildren, xpdrHundredsWheel);
static ElementHeader* xpdrTensChildren[] = {&xpdrHundreds.h, nullptr};
// Token 0 does not affect the digit shown: xpdrTensWheel gets the code from tokenSquawk through
// xpdrFreshDigits, like the other wheels.
static constinit MovingImage xpdrTens = xpdrWheel(164, 0, xpdrTensChildren, xpdrTensWheel);
static ElementHeader* xpdrUnitsChildren[] = {&xpdrTens.h, nullptr};
static constinit MovingImage xpdrUnits =
    xpdrWheel(187, tokenSquawk, xpdrUnitsChildren, xpdrUnitsWheel);
static ElementHeader* xpdrFaceChildren[] = {&xpdrUnits.h, nullptr};

static StaticImage xpdrFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapXpdrFace,
          .gauge = &kestovarXpdrGauge,
          .children = xpdrFaceChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* xpdrRoot[] = {&xpdrFace.h, nullptr};

// The up and down areas meet inside the wheel window: up covers y 44 to 66 and down starts at 68,
// while the wheels start at y 59. Power uses flagsClick without repeat because each call flips the
// switch.
static MouseArea xpdrMouse[] = {
    parentBegin(42762),
    tooltipHelp(12672),
    clickArea({29, 12, 24, 60}, cursorHand, flagsClick, xpdrPowerArea),
    parentBegin(43618, {118, 59, 78, 17}), // the four code wheels
    parentEnd(),
    // below and above each wheel, thousands to units
    clickArea({111, 68, 23, 23}, cursorDownArrow, flagsClickRepeat,
              xpdrDigitArea<keySquawkThousandsDown>),
    clickArea({111, 44, 23, 23}, cursorUpArrow, flagsClickRepeat,
              xpdrDigitArea<keySquawkThousandsUp>),
    clickArea({135, 68, 23, 23}, cursorDownArrow, flagsClickRepeat,
              xpdrDigitArea<keySquawkHundredsDown>),
    clickArea({135, 44, 23, 23}, cursorUpArrow, flagsClickRepeat,
              xpdrDigitArea<keySquawkHundredsUp>),
    clickArea({159, 68, 23, 23}, cursorDownArrow, flagsClickRepeat,
              xpdrDigitArea<keySquawkTensDown>),
    clickArea({159, 44, 23, 23}, cursorUpArrow, flagsClickRepeat, xpdrDigitArea<keySquawkTensUp>),
    clickArea({183, 68, 23, 23}, cursorDownArrow, flagsClickRepeat,
              xpdrDigitArea<keySquawkUnitsDown>),
    clickArea({183, 44, 23, 23}, cursorUpArrow, flagsClickRepeat, xpdrDigitArea<keySquawkUnitsUp>),
    clickArea({209, 29, 26, 32}, cursorHand, flagsClick, xpdrIdentArea),
    parentEnd(),
    tableEnd(),
};

GaugeHeader kestovarXpdrGauge = {
    .version = headerVersion,
    .name = "Kestovar_XPDR",
    .rootList = xpdrRoot,
    .widthMm = 100,
    .mouseTable = xpdrMouse,
    .service = xpdrService,
};

// ---- globals ----

static GaugeSound xpdrSound;
// Zero-initialized, so known starts false and the first call works the digits out even when the
// code is 0.
static DecimalDigits xpdrDigits;

// ---- callbacks ----

// Decodes the code afresh into the copy; its digits are worked out again only when it changed.
static const DecimalDigits& xpdrFreshDigits() {
    // Both steps have a memo: readSquawk reuses the last decoded word and decimalDigits the last
    // split, so four wheels showing one code cost one decoding and one split. The returned
    // reference is to xpdrDigits and changes with the next new code.
    xpdrCode = readSquawk(tokenSquawk);
    return decimalDigits(&xpdrDigits, xpdrCode);
}

// With the power off the digit is still returned and only the lit flag is cleared, so the wheels
// keep following the code while unlit.
static double KESTOVAR_CALL xpdrUnitsWheel(ElementHeader* e) {
    return litDigit(e, xpdrPowerOn, xpdrFreshDigits().units);
}
static double KESTOVAR_CALL xpdrTensWheel(ElementHeader* e) {
    return litDigit(e, xpdrPowerOn, xpdrFreshDigits().tens);
}
static double KESTOVAR_CALL xpdrHundredsWheel(ElementHeader* e) {
    return litDigit(e, xpdrPowerOn, xpdrFreshDigits().hundreds);
}
static double KESTOVAR_CALL xpdrThousandsWheel(ElementHeader* e) {
    return litDigit(e, xpdrPowerOn, xpdrFreshDigits().thousands);
}

static double KESTOVAR_CALL xpdrPowerLamp(ElementHeader*) {
    return powerLampState(xpdrPowerOn);
}
static double KESTOVAR_CALL xpdrPowerSwitch(ElementHeader*) {
    return powerSwitchState(xpdrPowerOn);
}

// Switching the transponder off is not passed to the simulator.
static int32_t KESTOVAR_CALL xpdrPowerArea(MousePoint*, uint32_t) {
    // No key event goes out here; the flag alone drives the lamp, the switch picture, the lit
    // wheels and whether digit clicks are sent.
    toggleArea(&xpdrPowerOn, &xpdrSound);
    return 0;
}

// The digits' ranges and wrap-around are the simulator's.
template <int32_t keyEvent> static int32_t KESTOVAR_CALL xpdrDigitArea(MousePoint*, uint32_t) {
    // The event is a template argument because a mouse callback receives only the point and the
    // flags. While the power is off the click is dropped without a sound.
    sendWhileOn(xpdrPowerOn, keyEvent);
    return 0;
}

static int32_t KESTOVAR_CALL xpdrIdentArea(MousePoint*, uint32_t) {
    return 0;
}

static void KESTOVAR_CALL xpdrService(GaugeHeader*, int32_t code, uint32_t extra) {
    // The sound helper gets each service code, not just the pre-update one, so this call has to
    // stay outside the test below.
    serviceGaugeSound(&xpdrSound, code, extra, waveKnobClick);
    if (code == servicePreUpdate)
        xpdrCode = readSquawk(tokenSquawk);
}
