// A drum of a mechanical counter, as the altimeter's and the fuel totaliser's drums turn.
#pragma once

#include <cmath>
#include <cstdint>

#include "model/definitions.h"

// floor(x), with the common cases of 0 <= x < 2^31 taken by a truncating conversion: there it is
// exact (either zero gives itself) and about half the work of the general floor, which takes
// every other value (negative, huge, NaN) as it always did.
inline double floorOf(double x) {
    if (x >= 0 && x < 2147483648.0)
        return x == 0 ? x : static_cast<double>(static_cast<int32_t>(x));
    return std::floor(x);
}

// The drum's position for a value: it stands on its digit (place apart) and rolls on to the next
// one only within the roll zone before each step; taken within one turn of the drum (cycle).
// True floors keep negative values in [0, cycle).
inline double rollingCounter(double value, double place, double rollZone, double cycle) {
    double base = floorOf(value / place) * place;
    double roll = ((value - base) - place + rollZone) * (place / rollZone);
    if (!(roll > 0))
        roll = 0;
    double position = base + roll;
    return position - floorOf(position / cycle) * cycle;
}

// A counter drum as a moving image. Its strip is as wide as its window, so the range fields
// carry the drum's parameters for its callback: x minimum the place value, x maximum the roll
// zone before each step, y minimum the cycle of one turn, y maximum 0.
struct CounterDrum {
    int32_t bitmap;
    int32_t x, y;
    double place, rollZone, cycle;
    GaugeHeader* gauge;
    ElementHeader** children;
    ElementCallback callback;
    int32_t source = 0; // the token the host looks up for it, if any
    FailureRecord* failures = nullptr;
};

constexpr MovingImage counterDrum(const CounterDrum& d) {
    return drumImage({d.bitmap, d.x, d.y, imageMovingPanelLit, d.gauge, d.children, d.failures,
                      d.source, d.place, d.rollZone, d.cycle, 0, d.callback});
}

// Where a counter drum stands for a value, by the parameters in its range fields.
inline double counterDrumPosition(const MovingImage& drum, double value) {
    return rollingCounter(value, drum.xMin, drum.xMax,
                          drum.yMin > drum.yMax ? drum.yMin : drum.yMax);
}
