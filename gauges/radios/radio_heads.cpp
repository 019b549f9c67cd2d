/*
 * Splits decimal numbers into digits for the drums and carries out the power and tuning clicks.
 * workOutDigits fills a whole memo for decimalDigits to reuse, and the click helpers change the
 * caller's flag before they sound the click or send an event.
 */
#include "gauges/radios/radio_heads.h"

#include <cmath>

#include "model/host_access.h"

double thousandsDigit(double x) {
    return std::floor(x / 1000);
}
double hundredsDigit(double x) {
    return std::floor((x - 1000 * std::floor(x / 1000)) / 100);
}
double tensDigit(double x) {
    return std::floor((x - 100 * std::floor(x / 100)) / 10);
}
// Not floored, unlike the other digits, so a fraction stays: 123.5 gives 3.5.
double unitsDigit(double x) {
    return x - 10 * std::floor(x / 10);
}

const DecimalDigits& workOutDigits(DecimalDigits* memo, double x) {
    memo->of = x;
    memo->known = true;
    memo->thousands = thousandsDigit(x);
    memo->hundreds = hundredsDigit(x);
    memo->tens = tensDigit(x);
    memo->units = unitsDigit(x);
    memo->allTens = std::floor(x / 10);
    return *memo;
}

void switchOnArea(int32_t* powerOn, GaugeSound* sound) {
    if (*powerOn != 0)
        return;
    *powerOn = 1;
    clickGaugeSound(sound);
}

void switchOffArea(int32_t* powerOn, GaugeSound* sound, int32_t offEvent) {
    if (*powerOn == 0)
        return;
    *powerOn = 0;
    clickGaugeSound(sound);
    if (offEvent != 0)
        triggerKeyEvent(offEvent, 0);
}

void toggleArea(int32_t* flag, GaugeSound* sound) {
    *flag = *flag == 0 ? 1 : 0;
    clickGaugeSound(sound);
}

void sendWhileOn(int32_t powerOn, int32_t keyEvent) {
    if (powerOn != 0)
        triggerKeyEvent(keyEvent, 0);
}
