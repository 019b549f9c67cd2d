// Radio state shared by the radio heads, the DME indicator and the HSI.
#pragma once

#include <cstdint>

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
