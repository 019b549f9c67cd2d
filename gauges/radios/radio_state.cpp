/*
 * Holds the radios' shared power flags and decoded copies, and turns packed host words into
 * decimal numbers. COM and NAV words are decoded on each call, while the ADF and transponder
 * decoders keep their inputs and result for the inline readers to reuse. Two further functions
 * switch off or refresh all the heads together.
 */
#include "gauges/radios/radio_state.h"

#include "model/host_access.h"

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

// All arithmetic is on the unsigned 32-bit value: a COM value below 0x1000 wraps in the
// subtraction, as the host's encoding leaves it.
double readComWhole(int32_t token) {
    // The branch supplies the tens and the shift leaves the units: 0x2345 gives 120 + (0x345 >> 8)
    // = 123.
    uint32_t v = readUintVar(token);
    if (v >= 0x3000)
        return 130.0 + ((v - 0x3000u) >> 8);
    if (v >= 0x2000)
        return 120.0 + ((v - 0x2000u) >> 8);
    return 110.0 + ((v - 0x1000u) >> 8);
}

// The low byte as two decimal digits; a byte below 16 stands for itself.
static double fractionOf(uint32_t v) {
    // For 0x2345 the low byte 0x45 becomes 10 * 4 + 5 = 45.
    uint32_t x = v & 0xFFu;
    if (x >= 16)
        x = 10 * (x >> 4) + (x & 0xFu);
    return x;
}

double readComFraction(int32_t token) {
    return fractionOf(readUintVar(token));
}

double readNavWhole(int32_t token) {
    uint32_t v = readUintVar(token);
    if (v >= 0x1000)
        return 110.0 + ((v - 0x1000u) >> 8);
    return 100.0 + (v >> 8);
}

double readNavFraction(int32_t token) {
    return fractionOf(readUintVar(token));
}

DecodedWords adfKilohertzDecoded = {}, squawkDecoded = {};

// The order of first and second has to match the decodedBefore call in the inline reader, or
// repeated words would not be recognized.
static double keepDecoded(DecodedWords* d, uint32_t first, uint32_t second, double value) {
    *d = {true, {first, second}, value};
    return value;
}

double decodeAdfKilohertz(uint32_t w, uint32_t thousands) {
    uint32_t hundreds = w >> 8;
    uint32_t tens = (w & 0xFFu) >> 4;
    uint32_t units = w & 0xFu;
    return keepDecoded(&adfKilohertzDecoded, w, thousands,
                       1000.0 * thousands + 100.0 * hundreds + 10.0 * tens + units);
}

double readAdfTenths() {
    uint32_t v = readUintVar(tokenAdfTenths);
    // readAdfKilohertz counts 256 and above as the thousand, so it is taken off here: 261 leaves
    // 5.
    return v >= 256 ? v - 256u : v;
}

double decodeSquawk(int32_t token, uint32_t v) {
    // Each hexadecimal digit becomes a decimal one: 0x7354 gives 7000 + 300 + 50 + 4 = 7354.
    uint32_t thousands = v >> 12;
    uint32_t hundreds = (v & 0xFFFu) >> 8;
    uint32_t tens = (v & 0xFFu) >> 4;
    uint32_t units = v & 0xFu;
    return keepDecoded(&squawkDecoded, static_cast<uint32_t>(token), v,
                       1000.0 * thousands + 100.0 * hundreds + 10.0 * tens + units);
}

void switchAllRadiosOff() {
    // Unlike switchOffArea, this sends its events even for heads already off, and makes no click.
    com1PowerOn = 0;
    triggerKeyEvent(keyRadioOff, 0);
    com2PowerOn = 0;
    triggerKeyEvent(keyRadioOff, 0);
    adfPowerOn = 0;
    adfToneOn = 0;
    triggerKeyEvent(keyAdfToneOff, 0);
    nav1PowerOn = 0;
    triggerKeyEvent(keyRadioOff, 0);
    nav2PowerOn = 0;
    triggerKeyEvent(keyRadioOff, 0);
    // The transponder's switching off is not passed to the simulator.
    xpdrPowerOn = 0;
}

void refreshAllRadioCopies() {
    com1Whole = readComWhole(tokenCom1Frequency);
    com1Fraction = readComFraction(tokenCom1Frequency);
    com2Whole = readComWhole(tokenCom2Frequency);
    com2Fraction = readComFraction(tokenCom2Frequency);
    adfKilohertz = readAdfKilohertz();
    adfTenths = readAdfTenths();
    nav1Whole = readNavWhole(tokenNav1Frequency);
    nav1Fraction = readNavFraction(tokenNav1Frequency);
    nav2Whole = readNavWhole(tokenNav2Frequency);
    nav2Fraction = readNavFraction(tokenNav2Frequency);
    xpdrCode = readSquawk(tokenSquawk);
}
