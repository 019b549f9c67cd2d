/*
 * Ties a gauge sound's setup and release to the install and kill service codes; a pre-update call
 * falls through both tests.
 */
#include "gauges/common/sound_service.h"

#include "model/records.h"

void serviceGaugeSound(GaugeSound* sound, int32_t code, uint32_t extra, uint16_t waveId) {
    if (code == serviceInstall)
        installGaugeSound(sound, extra, waveId);
    else if (code == serviceKill)
        killGaugeSound(sound);
}
