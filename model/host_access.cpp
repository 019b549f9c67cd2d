/*
 * Passes key events and window toggles to the host's services and folds degrees into a single
 * turn.
 */
#include "model/host_access.h"

#include <cmath>

void triggerKeyEvent(int32_t keyEvent, int32_t value) {
    ImportTable.services->triggerKeyEvent(keyEvent, value);
}

void toggleWindow(int32_t windowId) {
    ImportTable.services->toggleWindow(windowId);
}

int32_t wholeDegrees(double degrees) {
    if (!std::isfinite(degrees))
        return 0;
    double whole = std::fmod(std::trunc(degrees), 360.0);
    // fmod keeps the dividend's sign: -90.7 gives -90, then 270.
    if (whole < 0)
        whole += 360;
    return static_cast<int32_t>(whole);
}
