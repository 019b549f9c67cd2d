#include "model/host_access.h"

#include <cmath>
#include <cstring>

static HostServices* services() {
    return ImportTable.services;
}

void lookupVar(SimVar* var) {
    services()->lookupVar(var);
}

void triggerKeyEvent(int32_t keyEvent, int32_t value) {
    services()->triggerKeyEvent(keyEvent, value);
}

void toggleWindow(int32_t windowId) {
    services()->toggleWindow(windowId);
}

static SimVar lookUp(int32_t token) {
    SimVar var;
    std::memset(&var, 0, sizeof var);
    var.token = token;
    lookupVar(&var);
    return var;
}

double readVar(int32_t token) {
    return lookUp(token).value;
}

int32_t intValue(const SimVar& var) {
    int32_t v;
    std::memcpy(&v, &var.value, sizeof v);
    return v;
}

int32_t readIntVar(int32_t token) {
    return intValue(lookUp(token));
}

uint32_t readUintVar(int32_t token) {
    return static_cast<uint32_t>(readIntVar(token));
}

int32_t wholeDegrees(double degrees) {
    if (!std::isfinite(degrees))
        return 0;
    double whole = std::fmod(std::trunc(degrees), 360.0);
    if (whole < 0)
        whole += 360;
    return static_cast<int32_t>(whole);
}
