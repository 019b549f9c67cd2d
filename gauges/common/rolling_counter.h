// A drum of a mechanical counter, as the altimeter's and the fuel totaliser's drums turn.
#pragma once

#include <cmath>
#include <cstdint>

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
