// The sound part of every sounding gauge's service callback.
#pragma once

#include <cstdint>

#include "model/records.h"
#include "sound/gauge_sound.h"

// Install sets up the gauge's own sound with its click wave, taking the module handle from the
// extra word; kill releases the buffer, then the device; other codes leave it alone. Inline: it
// runs in every sounding gauge's pre-update, where it does nothing.
inline void serviceGaugeSound(GaugeSound* sound, int32_t code, uint32_t extra, uint16_t waveId) {
    if (code == serviceInstall)
        installGaugeSound(sound, extra, waveId);
    else if (code == serviceKill)
        killGaugeSound(sound);
}
