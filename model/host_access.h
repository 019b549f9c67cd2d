// The module's only ways into the simulator: variable look-up, key events and window toggles.
#pragma once

#include "model/records.h"
#include "model/tokens.h"

extern "C" ImportTableRecord ImportTable;
extern "C" LinkageRecord Linkage;

// Each call reads the service-table address from ImportTable afresh.
void lookupVar(SimVar* var);
void triggerKeyEvent(int32_t keyEvent, int32_t value);
void toggleWindow(int32_t windowId);

// Reads a token through a SimVar on the stack: token id, then 24 zero bytes.
double readVar(int32_t token);
// For the integer tokens: only bytes 12 to 15 of the value are read.
int32_t readIntVar(int32_t token);
uint32_t readUintVar(int32_t token);

// The 32-bit integer the host delivers in the first four bytes of a SimVar's value.
int32_t intValue(const SimVar& var);

// A host double in degrees as a whole degree 0 to 359: truncated toward zero and taken round the
// circle in double arithmetic, so that NaN, the infinities and values beyond the integer range
// never reach an integer conversion. A value that is not finite counts as 0.
int32_t wholeDegrees(double degrees);
