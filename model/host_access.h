// The module's only ways into the simulator: variable look-up, key events and window toggles.
#pragma once

#include <cstring>

#include "model/records.h"
#include "model/tokens.h"

extern "C" ImportTableRecord ImportTable;
extern "C" LinkageRecord Linkage;

// Each call reads the service-table address from ImportTable afresh. The look-ups are inline:
// the gauges make dozens of them a frame, and on i686 every out-of-line call into this file
// costs a call and a base-register set-up of its own.
inline void lookupVar(SimVar* var) {
    ImportTable.services->lookupVar(var);
}
void triggerKeyEvent(int32_t keyEvent, int32_t value);
void toggleWindow(int32_t windowId);

// The 32-bit integer the host delivers in the first four bytes of a SimVar's value.
inline int32_t intValue(const SimVar& var) {
    int32_t v;
    std::memcpy(&v, &var.value, sizeof v);
    return v;
}

// Reads a token through a SimVar on the stack: token id, then 24 zero bytes.
inline SimVar lookUpVar(int32_t token) {
    SimVar var = {};
    var.token = token;
    lookupVar(&var);
    return var;
}
inline double readVar(int32_t token) {
    return lookUpVar(token).value;
}
// For the integer tokens: only bytes 12 to 15 of the value are read.
inline int32_t readIntVar(int32_t token) {
    return intValue(lookUpVar(token));
}
inline uint32_t readUintVar(int32_t token) {
    return static_cast<uint32_t>(readIntVar(token));
}

// A host double in degrees as a whole degree 0 to 359: truncated toward zero and taken round the
// circle in double arithmetic, so that NaN, the infinities and values beyond the integer range
// never reach an integer conversion. A value that is not finite counts as 0.
int32_t wholeDegrees(double degrees);
