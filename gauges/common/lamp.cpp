/*
 * Turns a travel position and the simulation clock into a lamp state.
 */
#include "gauges/common/lamp.h"

#include "model/host_access.h"

constexpr double transitBlinkPeriod = 0.5;

double transitLamp(double position) {
    double clock = readVar(tokenClock);
    if (position == 0 || position == 1)
        return lamp(false);
    // Clock 10.3 leaves 0.3 of the 0.5 period, past 0.25, so lit; 10.2 leaves 0.2, so dark.
    return lamp(blinkPhase(clock, transitBlinkPeriod));
}
