// Throttle_Quadrant: two power levers with reverse, two narrow levers, the parking brake.
// Reads tokens tokenPowerLever1 and tokenPowerLever2 (power levers, below 0 in reverse),
// tokenNarrowLever1 and tokenNarrowLever2 (narrow levers, 0 to 1) and tokenParkingBrake (parking
// brake). Sends keyPowerLever1/keyPowerLever2 (power lever positions),
// keyPowerLever1Idle/keyPowerLever2Idle (out of reverse),
// keyPowerLever1Reverse/keyPowerLever2Reverse (the power levers' right-button action),
// keyNarrowLever1/keyNarrowLever2 (narrow lever positions) and keyParkingBrakeToggle (parking brake
// toggle). No state, no sound, no remapping.
#include "gauges/common/element_values.h"
#include "model/definitions.h"
#include "model/host_access.h"
#include "model/key_events.h"
#include "module/catalogue.h"

static double KESTOVAR_CALL powerLeverKnob(ElementHeader* element);
static double KESTOVAR_CALL brakeHandle(ElementHeader* element);
static int32_t KESTOVAR_CALL powerLever1Strip(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL powerLever2Strip(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL powerPairStrip(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL narrowLever1Strip(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL narrowLever2Strip(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL narrowPairStrip(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL brakeUpperHalf(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL brakeLowerHalf(MousePoint* point, uint32_t flags);

// Knobs rise with their token: power levers 110 pixels from idle to full, narrow levers 152.
static Slider powerLever1Knob = {
    .h = {.kind = kindSlider,
          .bitmapId = bitmapThrottlePowerKnob1,
          .x = 50,
          .y = 113,
          .gauge = &throttleQuadrantGauge,
          .imageFlags = imagePlain},
    .xScale = 1,
    .ySource = token(tokenPowerLever1),
    .yScale = -110,
    .yCallback = powerLeverKnob,
};
static ElementHeader* powerLever2Children[] = {&powerLever1Knob.h, nullptr};

static Slider powerLever2Knob = {
    .h = {.kind = kindSlider,
          .bitmapId = bitmapThrottlePowerKnob2,
          .x = 100,
          .y = 113,
          .gauge = &throttleQuadrantGauge,
          .children = powerLever2Children,
          .imageFlags = imagePlain},
    .xScale = 1,
    .ySource = token(tokenPowerLever2),
    .yScale = -110,
    .yCallback = powerLeverKnob,
};
static ElementHeader* narrowLever1Children[] = {&powerLever2Knob.h, nullptr};

static Slider narrowLever1Knob = {
    .h = {.kind = kindSlider,
          .bitmapId = bitmapThrottleNarrowKnob1,
          .x = 5,
          .y = 196,
          .gauge = &throttleQuadrantGauge,
          .children = narrowLever1Children,
          .imageFlags = imagePlain},
    .xScale = 1,
    .ySource = token(tokenNarrowLever1),
    .yScale = -152,
};
static ElementHeader* narrowLever2Children[] = {&narrowLever1Knob.h, nullptr};

static Slider narrowLever2Knob = {
    .h = {.kind = kindSlider,
          .bitmapId = bitmapThrottleNarrowKnob2,
          .x = 37,
          .y = 196,
          .gauge = &throttleQuadrantGauge,
          .children = narrowLever2Children,
          .imageFlags = imagePlain},
    .xScale = 1,
    .ySource = token(tokenNarrowLever2),
    .yScale = -152,
};
static ElementHeader* brakeChildren[] = {&narrowLever2Knob.h, nullptr};

static Icon brakeIcon = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapThrottleBrakeUp,
          .x = 150,
          .y = 17,
          .gauge = &throttleQuadrantGauge,
          .children = brakeChildren,
          .imageFlags = imagePlain},
    .source = token(tokenParkingBrake),
    .hostScale = 1.0,
    .states = 2,
    .callback = brakeHandle,
};
static ElementHeader* throttleQuadrantFaceChildren[] = {&brakeIcon.h, nullptr};

static StaticImage throttleQuadrantFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapThrottleQuadrant,
          .gauge = &throttleQuadrantGauge,
          .children = throttleQuadrantFaceChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* throttleQuadrantRoot[] = {&throttleQuadrantFace.h, nullptr};

static const uint32_t flagsPowerLever =
    mouseLeftClick | mouseLeftRepeat | mouseLeftDrag | mouseRightClick; // 0xA0A00000
static const uint32_t flagsNarrowLever = mouseLeftClick | mouseLeftDrag;

static MouseArea throttleQuadrantMouse[] = {
    parentBegin(0),
    clickArea({63, 3, 31, 163}, cursorHand, flagsPowerLever, powerLever1Strip),
    clickArea({103, 3, 31, 163}, cursorHand, flagsPowerLever, powerLever2Strip),
    clickArea({94, 3, 9, 163}, cursorHand, flagsPowerLever, powerPairStrip),
    clickArea({11, 44, 22, 213}, cursorHand, flagsNarrowLever, narrowLever1Strip),
    clickArea({33, 44, 6, 213}, cursorHand, flagsNarrowLever, narrowPairStrip),
    clickArea({39, 44, 22, 213}, cursorHand, flagsNarrowLever, narrowLever2Strip),
    clickArea({150, 17, 39, 112}, cursorDownArrow, flagsClick, brakeUpperHalf),
    clickArea({150, 129, 39, 112}, cursorUpArrow, flagsClick, brakeLowerHalf),
    parentEnd(),
    tableEnd(),
};

GaugeHeader throttleQuadrantGauge = {
    .version = headerVersion,
    .name = "Throttle_Quadrant",
    .rootList = throttleQuadrantRoot,
    .widthMm = 123,
    .mouseTable = throttleQuadrantMouse,
};

struct PowerLever {
    int32_t token;
    int32_t positionEvent;
    int32_t outOfReverseEvent;
    int32_t rightButtonEvent;
};

static const PowerLever powerLever1 = {tokenPowerLever1, keyPowerLever1, keyPowerLever1Idle,
                                       keyPowerLever1Reverse};
static const PowerLever powerLever2 = {tokenPowerLever2, keyPowerLever2, keyPowerLever2Idle,
                                       keyPowerLever2Reverse};

static const double leverEventScale = 16384;
// The share of a power lever's strip, from its bottom, that lies below idle: the reverse range.
static const double reverseShare = 0.28105;
static const double forwardShare = 1 - reverseShare;
// At or below this power-lever value the right-button event acts.
static const double rightButtonLimit = 0.05;
static const double brakeSet = 32000;
static const double brakeReleased = 100;

// How far up its strip the pointer stands: 1 at the top edge, 0 at the bottom edge and below.
// False when the host gave no point or no area.
static bool leverFraction(const MousePoint* point, double* fraction) {
    if (point == nullptr || point->area == nullptr)
        return false;
    double f = 1.0 - point->y / static_cast<double>(point->area->box.height);
    // Written so that a box without height (0/0) also lands at the bottom.
    *fraction = f > 0 ? (f < 1 ? f : 1) : 0;
    return true;
}

// -6404 at the bottom of the strip, 0 at idle, 16384 at the top.
static int32_t powerLeverValue(double fraction) {
    return static_cast<int32_t>((fraction - reverseShare) / forwardShare * leverEventScale);
}

static void movePowerLever(const MousePoint* point, uint32_t flags, const PowerLever& lever) {
    double f;
    if (!leverFraction(point, &f))
        return;
    double position = readVar(lever.token);
    if (flags & mouseLeftDrag) {
        if (position < 0)
            triggerKeyEvent(lever.outOfReverseEvent, 0);
        else
            triggerKeyEvent(lever.positionEvent, powerLeverValue(f));
    }
    if ((flags & mouseRightClick) && position <= rightButtonLimit)
        triggerKeyEvent(lever.rightButtonEvent, 0);
}

static int32_t KESTOVAR_CALL powerLever1Strip(MousePoint* point, uint32_t flags) {
    movePowerLever(point, flags, powerLever1);
    return 0;
}

static int32_t KESTOVAR_CALL powerLever2Strip(MousePoint* point, uint32_t flags) {
    movePowerLever(point, flags, powerLever2);
    return 0;
}

// Both levers together: with one in reverse and the other not, both out-of-reverse events and
// then both positions go out.
static int32_t KESTOVAR_CALL powerPairStrip(MousePoint* point, uint32_t flags) {
    double f;
    if (!leverFraction(point, &f))
        return 0;
    double lever1 = readVar(powerLever1.token);
    double lever2 = readVar(powerLever2.token);
    if (flags & mouseLeftDrag) {
        if (lever1 < 0 || lever2 < 0) {
            triggerKeyEvent(powerLever1.outOfReverseEvent, 0);
            triggerKeyEvent(powerLever2.outOfReverseEvent, 0);
        }
        if (lever1 >= 0 || lever2 >= 0) {
            int32_t value = powerLeverValue(f);
            triggerKeyEvent(powerLever1.positionEvent, value);
            triggerKeyEvent(powerLever2.positionEvent, value);
        }
    }
    if ((flags & mouseRightClick) && (lever1 <= rightButtonLimit || lever2 <= rightButtonLimit)) {
        triggerKeyEvent(powerLever1.rightButtonEvent, 0);
        triggerKeyEvent(powerLever2.rightButtonEvent, 0);
    }
    return 0;
}

// Narrow levers act on every event their areas take, click or drag.
static void moveNarrowLevers(const MousePoint* point, int32_t firstEvent, int32_t secondEvent) {
    double f;
    if (!leverFraction(point, &f))
        return;
    int32_t value = static_cast<int32_t>(leverEventScale * f);
    triggerKeyEvent(firstEvent, value);
    if (secondEvent != 0)
        triggerKeyEvent(secondEvent, value);
}

static int32_t KESTOVAR_CALL narrowLever1Strip(MousePoint* point, uint32_t) {
    moveNarrowLevers(point, keyNarrowLever1, 0);
    return 0;
}

static int32_t KESTOVAR_CALL narrowLever2Strip(MousePoint* point, uint32_t) {
    moveNarrowLevers(point, keyNarrowLever2, 0);
    return 0;
}

static int32_t KESTOVAR_CALL narrowPairStrip(MousePoint* point, uint32_t) {
    moveNarrowLevers(point, keyNarrowLever1, keyNarrowLever2);
    return 0;
}

// Each half of the brake slot acts only from the state it leads away from.
static int32_t KESTOVAR_CALL brakeUpperHalf(MousePoint*, uint32_t) {
    if (readVar(tokenParkingBrake) > brakeSet)
        triggerKeyEvent(keyParkingBrakeToggle, 0);
    return 0;
}

static int32_t KESTOVAR_CALL brakeLowerHalf(MousePoint*, uint32_t) {
    if (readVar(tokenParkingBrake) < brakeReleased)
        triggerKeyEvent(keyParkingBrakeToggle, 0);
    return 0;
}

static double KESTOVAR_CALL powerLeverKnob(ElementHeader* element) {
    return sliderYValue(element);
}

// 1 draws the handle down (brake set), 0 up.
static double KESTOVAR_CALL brakeHandle(ElementHeader* element) {
    return iconValue(element) > brakeSet ? 1 : 0;
}
