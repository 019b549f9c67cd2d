#include "model/host_access.h"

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
