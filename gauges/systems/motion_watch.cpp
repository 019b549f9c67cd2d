#include "gauges/systems/motion_watch.h"

// A count holds a tipped lever for the evaluation that saw the change and 8 after it.
constexpr int32_t motionHold = 9;

void watchMotion(double value, double* last, int32_t* risingCount, int32_t* fallingCount) {
    if (*risingCount >= 0)
        --*risingCount;
    if (*fallingCount >= 0)
        --*fallingCount;
    if (*last < value) {
        *risingCount = motionHold;
        *fallingCount = 0;
    }
    if (*last > value) {
        *fallingCount = motionHold;
        *risingCount = 0;
    }
    *last = value;
}
