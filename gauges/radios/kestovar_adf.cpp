// Kestovar_ADF: the ADF control head. Every digit and knob decodes the frequency afresh; the
// tone switch and mode knob pictures restate the audio state to the simulator on every frame.
// Tokens read: tokenAdfKilohertz and tokenAdfTenths (frequency, binary-coded decimal;
// tokenAdfTenths also flags 1000 kHz and up). Tokens named for the host only: tokenAdfKilohertz,
// tokenAdfTenths, 880. Key events sent: keyAdfHundredsUp and keyAdfHundredsDown (hundreds),
// keyAdfTensUp and keyAdfTensDown (tens), keyAdfUnitsUp and keyAdfUnitsDown (units), keyAdfTenthsUp
// and keyAdfTenthsDown (tenths), keyAdfToneOn (tone on) and keyAdfToneOff (tone off).
#include "gauges/radios/radio_heads.h"
#include "gauges/radios/radio_state.h"
#include "model/definitions.h"
#include "model/host_access.h"
#include "model/key_events.h"
#include "module/catalogue.h"

static int32_t KESTOVAR_CALL adfOffArea(MousePoint*, uint32_t);
static int32_t KESTOVAR_CALL adfOnArea(MousePoint*, uint32_t);
static int32_t KESTOVAR_CALL adfToneArea(MousePoint*, uint32_t);
static int32_t KESTOVAR_CALL adfHundredsUp(MousePoint*, uint32_t);
static int32_t KESTOVAR_CALL adfHundredsDown(MousePoint*, uint32_t);
template <int32_t keyEvent> static int32_t KESTOVAR_CALL adfTuningArea(MousePoint*, uint32_t);
static double KESTOVAR_CALL adfTenthsDrum(ElementHeader*);
static double KESTOVAR_CALL adfDecimalPoint(ElementHeader*);
static double KESTOVAR_CALL adfUnitsDrum(ElementHeader*);
static double KESTOVAR_CALL adfTensDrum(ElementHeader*);
static double KESTOVAR_CALL adfHundredsDrum(ElementHeader*);
static double KESTOVAR_CALL adfThousandsFigure(ElementHeader*);
static double KESTOVAR_CALL adfHundredsKnob(ElementHeader*);
static double KESTOVAR_CALL adfTensKnob(ElementHeader*);
static double KESTOVAR_CALL adfUnitsKnob(ElementHeader*);
static double KESTOVAR_CALL adfToneSwitch(ElementHeader*);
static double KESTOVAR_CALL adfPowerLamp(ElementHeader*);
static double KESTOVAR_CALL adfModeKnob(ElementHeader*);
static void KESTOVAR_CALL adfService(GaugeHeader*, int32_t, uint32_t);

// ---- definitions ----

static FailureRecord adfFailures[] = {{failElectrical, 3}, {failAvionics, 3}, {failAdf, 0}, {}};

// Each ring points straight up at 0 and straight down at 5: 36 degrees a step.
static NonlinearityRow adfOuterRingScale[] = {{97, 101, 0}, {97, 161, 5}};
static NonlinearityRow adfMiddleRingScale[] = {{97, 108, 0}, {97, 154, 5}};
static NonlinearityRow adfInnerKnobScale[] = {{97, 101, 0}, {97, 161, 5}};

static Icon adfModeKnobIcon = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAdfModeKnobOff,
          .x = 157,
          .y = 122,
          .gauge = &kestovarAdfGauge,
          .imageFlags = imagePlain},
    .hostScale = 1,
    .states = 2,
    .callback = adfModeKnob,
};
static ElementHeader* adfLampChildren[] = {&adfModeKnobIcon.h, nullptr};

static Icon adfLamp = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAdfPowerLamp,
          .x = 90,
          .y = 11,
          .gauge = &kestovarAdfGauge,
          .children = adfLampChildren,
          .failures = adfFailures,
          .imageFlags = imageGlowing},
    .hostScale = 1,
    .states = 1,
    .callback = adfPowerLamp,
};
static ElementHeader* adfToneSwitchChildren[] = {&adfLamp.h, nullptr};

static Icon adfToneSwitchIcon = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAdfToneSwitchOff,
          .x = 170,
          .y = 74,
          .gauge = &kestovarAdfGauge,
          .children = adfToneSwitchChildren,
          .imageFlags = imagePlain},
    .source = token(tokenAdfTone),
    .hostScale = 1,
    .states = 2,
    .callback = adfToneSwitch,
};
static ElementHeader* adfInnerKnobChildren[] = {&adfToneSwitchIcon.h, nullptr};

// The three parts of the concentric tuning knob turn about one centre.
constexpr Needle adfKnob(int32_t bitmap, int32_t pivot, ElementHeader** children,
                         NonlinearityRow* table, ElementCallback callback) {
    return {.h = {.kind = kindNeedle,
                  .bitmapId = bitmap,
                  .x = 97,
                  .y = 131,
                  .pivotX = pivot,
                  .pivotY = pivot,
                  .gauge = &kestovarAdfGauge,
                  .children = children,
                  .imageFlags = imageMoving},
            .source = token(tokenAdfKilohertz),
            .table = table,
            .tableRows = 2,
            .callback = callback};
}

static constinit Needle adfInnerKnob =
    adfKnob(bitmapAdfInnerKnob, 16, adfInnerKnobChildren, adfInnerKnobScale, adfUnitsKnob);
static ElementHeader* adfMiddleRingChildren[] = {&adfInnerKnob.h, nullptr};
static constinit Needle adfMiddleRing =
    adfKnob(bitmapAdfMiddleRing, 23, adfMiddleRingChildren, adfMiddleRingScale, adfTensKnob);
static ElementHeader* adfOuterRingChildren[] = {&adfMiddleRing.h, nullptr};
static constinit Needle adfOuterRing =
    adfKnob(bitmapAdfOuterRing, 30, adfOuterRingChildren, adfOuterRingScale, adfHundredsKnob);
static ElementHeader* adfThousandsChildren[] = {&adfOuterRing.h, nullptr};

static Icon adfThousandsIcon = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAdfFigure0,
          .x = 60,
          .y = 45,
          .gauge = &kestovarAdfGauge,
          .children = adfThousandsChildren,
          .failures = adfFailures,
          .imageFlags = imageMoving},
    .source = token(tokenAdfKilohertz),
    .hostScale = 1,
    .states = 2,
    .callback = adfThousandsFigure,
};
static ElementHeader* adfHundredsChildren[] = {&adfThousandsIcon.h, nullptr};

// The digit drums: strips of eleven cells, 0 to 9 and 0.
constexpr MovingImage adfStrip(int32_t x, int32_t sourceToken, ElementHeader** children,
                               ElementCallback callback) {
    return digitDrum({.bitmap = bitmapAdfDigits,
                      .x = x,
                      .y = 45,
                      .token = sourceToken,
                      .gauge = &kestovarAdfGauge,
                      .children = children,
                      .failures = adfFailures,
                      .callback = callback});
}

static constinit MovingImage adfHundredsStrip =
    adfStrip(74, tokenAdfKilohertz, adfHundredsChildren, adfHundredsDrum);
static ElementHeader* adfTensChildren[] = {&adfHundredsStrip.h, nullptr};
static constinit MovingImage adfTensStrip = adfStrip(88, 0, adfTensChildren, adfTensDrum);
static ElementHeader* adfUnitsChildren[] = {&adfTensStrip.h, nullptr};
static constinit MovingImage adfUnitsStrip =
    adfStrip(102, tokenAdfKilohertz, adfUnitsChildren, adfUnitsDrum);
static ElementHeader* adfPointChildren[] = {&adfUnitsStrip.h, nullptr};

static Icon adfPoint = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAdfDecimalPoint,
          .x = 116,
          .y = 45,
          .gauge = &kestovarAdfGauge,
          .children = adfPointChildren,
          .failures = adfFailures,
          .imageFlags = imageMoving},
    .hostScale = 1,
    .states = 1,
    .callback = adfDecimalPoint,
};
static ElementHeader* adfTenthsChildren[] = {&adfPoint.h, nullptr};

static constinit MovingImage adfTenthsStrip =
    adfStrip(121, tokenAdfTenths, adfTenthsChildren, adfTenthsDrum);
static ElementHeader* adfFaceChildren[] = {&adfTenthsStrip.h, nullptr};

static StaticImage adfFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapAdfFace,
          .gauge = &kestovarAdfGauge,
          .children = adfFaceChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* adfRoot[] = {&adfFace.h, nullptr};

static MouseArea adfMouse[] = {
    parentBegin(42761),
    clickArea({135, 117, 27, 17}, cursorHand, flagsClick, adfOffArea),
    clickArea({187, 105, 27, 17}, cursorHand, flagsClick, adfOnArea),
    parentBegin(43606, {60, 45, 75, 33}), // the display
    parentEnd(),
    parentBegin(43605, {61, 115, 72, 32}), // the tuning knob
    parentEnd(),
    // inner knob, middle ring, outer ring: left half down, right half up
    clickArea({85, 115, 12, 32}, cursorDownArrow, flagsClickRepeat, adfTuningArea<keyAdfUnitsDown>),
    clickArea({97, 115, 12, 32}, cursorUpArrow, flagsClickRepeat, adfTuningArea<keyAdfUnitsUp>),
    clickArea({73, 115, 12, 32}, cursorDownArrow, flagsClickRepeat, adfTuningArea<keyAdfTensDown>),
    clickArea({109, 115, 12, 32}, cursorUpArrow, flagsClickRepeat, adfTuningArea<keyAdfTensUp>),
    clickArea({61, 115, 12, 32}, cursorDownArrow, flagsClickRepeat, adfHundredsDown),
    clickArea({121, 115, 12, 32}, cursorUpArrow, flagsClickRepeat, adfHundredsUp),
    parentBegin(43607, {170, 74, 24, 16}), // the tone switch
    clickArea({0, 0, 24, 16}, cursorHand, flagsClick, adfToneArea),
    parentEnd(),
    // upper and lower halves over the hundreds, tens, units and tenths: the upper half raises the
    // digit under the down arrow and the lower half lowers it under the up arrow, as defined
    clickArea({71, 23, 16, 35}, cursorDownArrow, flagsClickRepeat, adfHundredsUp),
    clickArea({71, 58, 16, 35}, cursorUpArrow, flagsClickRepeat, adfHundredsDown),
    clickArea({87, 23, 16, 35}, cursorDownArrow, flagsClickRepeat, adfTuningArea<keyAdfTensUp>),
    clickArea({87, 58, 16, 35}, cursorUpArrow, flagsClickRepeat, adfTuningArea<keyAdfTensDown>),
    clickArea({103, 23, 16, 35}, cursorDownArrow, flagsClickRepeat, adfTuningArea<keyAdfUnitsUp>),
    clickArea({103, 58, 16, 35}, cursorUpArrow, flagsClickRepeat, adfTuningArea<keyAdfUnitsDown>),
    clickArea({119, 23, 16, 35}, cursorDownArrow, flagsClickRepeat, adfTuningArea<keyAdfTenthsUp>),
    clickArea({119, 58, 16, 35}, cursorUpArrow, flagsClickRepeat, adfTuningArea<keyAdfTenthsDown>),
    parentEnd(),
    tableEnd(),
};

GaugeHeader kestovarAdfGauge = {
    .version = headerVersion,
    .name = "Kestovar_ADF",
    .rootList = adfRoot,
    .widthMm = 100,
    .mouseTable = adfMouse,
    .service = adfService,
};

// ---- globals ----

static GaugeSound adfSound;
static DecimalDigits adfDigits;

// ---- callbacks ----

static double KESTOVAR_CALL adfTenthsDrum(ElementHeader* e) {
    adfTenths = readAdfTenths();
    return litDigit(e, adfPowerOn, adfTenths);
}

static double KESTOVAR_CALL adfDecimalPoint(ElementHeader* e) {
    return litDigit(e, adfPowerOn, 0);
}

// Decodes afresh into the copy; its digits are worked out again only when it changed.
static const DecimalDigits& adfFreshDigits() {
    adfKilohertz = readAdfKilohertz();
    return decimalDigits(&adfDigits, adfKilohertz);
}

static double KESTOVAR_CALL adfUnitsDrum(ElementHeader* e) {
    return litDigit(e, adfPowerOn, adfFreshDigits().units);
}
static double KESTOVAR_CALL adfTensDrum(ElementHeader* e) {
    return litDigit(e, adfPowerOn, adfFreshDigits().tens);
}
static double KESTOVAR_CALL adfHundredsDrum(ElementHeader* e) {
    return litDigit(e, adfPowerOn, adfFreshDigits().hundreds);
}
static double KESTOVAR_CALL adfThousandsFigure(ElementHeader* e) {
    return litDigit(e, adfPowerOn, adfFreshDigits().thousands);
}

// The outer ring counts whole hundreds, 0 to 19.
static double KESTOVAR_CALL adfHundredsKnob(ElementHeader*) {
    const DecimalDigits& d = adfFreshDigits();
    return 10 * d.thousands + d.hundreds;
}
static double KESTOVAR_CALL adfTensKnob(ElementHeader*) {
    return adfFreshDigits().tens;
}
static double KESTOVAR_CALL adfUnitsKnob(ElementHeader*) {
    return adfFreshDigits().units;
}

// The tone switch and the mode knob ask for the tone exactly while the head and the tone are
// both on, and for silence otherwise, every time they are drawn; each shows its own setting.
static double askForTone(int32_t shown, int32_t other) {
    if (shown == 0) {
        triggerKeyEvent(keyAdfToneOff, 0);
        return 0;
    }
    if (other != 0)
        triggerKeyEvent(keyAdfToneOn, 0);
    return 1;
}

static double KESTOVAR_CALL adfToneSwitch(ElementHeader*) {
    return askForTone(adfToneOn, adfPowerOn);
}

static double KESTOVAR_CALL adfPowerLamp(ElementHeader*) {
    return powerLampState(adfPowerOn);
}

static double KESTOVAR_CALL adfModeKnob(ElementHeader*) {
    return askForTone(adfPowerOn, adfToneOn);
}

// The hundreds steps test the copy as the last refresh left it: they keep the frequency between
// 100 kHz and the 1600s.
static int32_t KESTOVAR_CALL adfHundredsUp(MousePoint*, uint32_t) {
    double thousands = thousandsDigit(adfKilohertz);
    if (thousands == 0 || (thousands == 1 && hundredsDigit(adfKilohertz) < 6))
        sendWhileOn(adfPowerOn, keyAdfHundredsUp);
    return 0;
}

static int32_t KESTOVAR_CALL adfHundredsDown(MousePoint*, uint32_t) {
    double thousands = thousandsDigit(adfKilohertz);
    if (thousands == 1 || (thousands == 0 && hundredsDigit(adfKilohertz) > 1))
        sendWhileOn(adfPowerOn, keyAdfHundredsDown);
    return 0;
}

template <int32_t keyEvent> static int32_t KESTOVAR_CALL adfTuningArea(MousePoint*, uint32_t) {
    sendWhileOn(adfPowerOn, keyEvent);
    return 0;
}

static int32_t KESTOVAR_CALL adfOffArea(MousePoint*, uint32_t) {
    // No event: the pictures send the tone-off event from the next frame on.
    switchOffArea(&adfPowerOn, &adfSound, 0);
    return 0;
}

static int32_t KESTOVAR_CALL adfOnArea(MousePoint*, uint32_t) {
    switchOnArea(&adfPowerOn, &adfSound);
    return 0;
}

static int32_t KESTOVAR_CALL adfToneArea(MousePoint*, uint32_t) {
    toggleArea(&adfToneOn, &adfSound);
    return 0;
}

static void KESTOVAR_CALL adfService(GaugeHeader*, int32_t code, uint32_t extra) {
    serviceGaugeSound(&adfSound, code, extra, waveKnobClick);
    if (code == servicePreUpdate) {
        adfKilohertz = readAdfKilohertz();
        adfTenths = readAdfTenths();
    }
}
