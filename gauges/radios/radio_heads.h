// The callback shapes the radio heads are built from: digit rules, the lit flag, the power
// switch and lamp pictures, and the power buttons.
#pragma once

#include <cstdint>
#include <cstring>

#include "gauges/common/lamp.h"
#include "gauges/common/sound_service.h"
#include "model/definitions.h"
#include "model/records.h"

// A digit drum of a head: a strip of cells behind its window, moved by its callback from cell 0
// to lastCell; its token, if any, stands for the host alone.
struct DigitDrum {
    int32_t bitmap;
    int32_t x, y;
    double lastCell = 10; // eleven cells: 0 to 9, then 0 again
    int32_t token = 0;
    GaugeHeader* gauge;
    ElementHeader** children;
    FailureRecord* failures;
    ElementCallback callback;
};

constexpr MovingImage digitDrum(const DigitDrum& d) {
    return drumImage({d.bitmap, d.x, d.y, imageMoving, d.gauge, d.children, d.failures, d.token, 0,
                      0, 0, d.lastCell, d.callback});
}

// Digits of a decimal copy X.
double thousandsDigit(double x);
double hundredsDigit(double x);
double tensDigit(double x);
double unitsDigit(double x);

// The digits of one copy, worked out again only when the copy changes: a head's drums show the
// same copy frame after frame.
struct DecimalDigits {
    double of; // the copy they are the digits of
    bool known;
    double thousands, hundreds, tens, units;
    double allTens; // floor(of / 10): a fraction's first digit, whatever its range
};
// The digits of x worked out into memo.
const DecimalDigits& workOutDigits(DecimalDigits* memo, double x);
// The digits of x, from memo when x is the copy it holds (bit for bit: -0 and 0 have digits of
// different signs). Inline: most calls find them there.
inline const DecimalDigits& decimalDigits(DecimalDigits* memo, double x) {
    if (memo->known && std::memcmp(&memo->of, &x, sizeof x) == 0)
        return *memo;
    return workOutDigits(memo, x);
}

// Sets the lit bit while the head is on and clears it while off; clears the redraw bit always.
inline void setLitFlag(ElementHeader* element, int32_t powerOn) {
    uint32_t flags = element->imageFlags & ~static_cast<uint32_t>(imageRedraw);
    element->imageFlags =
        powerOn != 0 ? flags | imageLit : flags & ~static_cast<uint32_t>(imageLit);
}
// A lit digit: the lit flag, then the digit.
inline double litDigit(ElementHeader* element, int32_t powerOn, double digit) {
    setLitFlag(element, powerOn);
    return digit;
}

// Power switch icon: state 1 on, 0 off. Power lamp: 0 shown, -1 hidden.
inline double powerSwitchState(int32_t powerOn) {
    return powerOn != 0 ? 1 : 0;
}
inline double powerLampState(int32_t powerOn) {
    return lamp(powerOn != 0);
}

// Power buttons act only on a change and click when they do; a nonzero offEvent is sent after
// the click of switching off.
void switchOnArea(int32_t* powerOn, GaugeSound* sound);
void switchOffArea(int32_t* powerOn, GaugeSound* sound, int32_t offEvent);
// A toggling switch: always changes, always clicks.
void toggleArea(int32_t* flag, GaugeSound* sound);

// A tuning event goes out only while the head is on.
void sendWhileOn(int32_t powerOn, int32_t keyEvent);
