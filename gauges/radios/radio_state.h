// Radio state shared by the radio heads, the DME indicator and the HSI: the heads' power flags,
// the decoded copies of the simulator's frequencies and code, and the decoders that make them.
#pragma once

#include <cstdint>

#include "model/key_events.h"
#include "model/tokens.h"

extern int32_t com1PowerOn;
extern int32_t com2PowerOn;
extern int32_t nav1PowerOn;
extern int32_t nav2PowerOn;
extern int32_t adfPowerOn;
extern int32_t adfToneOn;
extern int32_t xpdrPowerOn;

extern double com1Whole, com1Fraction;
extern double com2Whole, com2Fraction;
extern double nav1Whole, nav1Fraction;
extern double nav2Whole, nav2Fraction;
extern double adfKilohertz, adfTenths;
extern double xpdrCode;
extern int32_t dmeSource;

// Decoders: whole MHz and hundredths for COM and NAV, whole kHz and tenths for the ADF (always
// tokens 16 and 18), the code as a decimal number for the transponder.
double readComWhole(int32_t token);
double readComFraction(int32_t token);
double readNavWhole(int32_t token);
double readNavFraction(int32_t token);
double readAdfKilohertz();
double readAdfTenths();
double readSquawk(int32_t token);

// The DME indicator's duties for the whole radio panel: every head off at its install, every
// copy refreshed at its pre-update.
void switchAllRadiosOff();
void refreshAllRadioCopies();
