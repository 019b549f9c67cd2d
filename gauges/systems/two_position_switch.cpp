/*
 * Sets up a switch's click sound at install and releases it at kill; other service codes do
 * nothing.
 */
#include "gauges/systems/two_position_switch.h"

void serviceSwitchSound(GaugeSound* sound, int32_t code, uint32_t extra) {
    if (code == serviceInstall)
        installGaugeSound(sound, extra, waveSwitchClick);
    else if (code == serviceKill)
        killGaugeSound(sound);
}
