#include "gauges/radios/radio_state.h"

// The power and tone flags are on when the module loads; no kill resets them.
int32_t com1PowerOn = 1;
int32_t com2PowerOn = 1;
int32_t nav1PowerOn = 1;
int32_t nav2PowerOn = 1;
int32_t adfPowerOn = 1;
int32_t adfToneOn = 1;
int32_t xpdrPowerOn = 1;

double com1Whole = 0, com1Fraction = 0;
double com2Whole = 0, com2Fraction = 0;
double nav1Whole = 0, nav1Fraction = 0;
double nav2Whole = 0, nav2Fraction = 0;
double adfKilohertz = 0, adfTenths = 0;
double xpdrCode = 0;
int32_t dmeSource = 0;
