// The per-gauge sound pattern: a device and a buffer of one's own, opened at install, released
// at kill, played once per click.
#pragma once

#include "resources/wave_manifest.h"
#include "sound/sound.h"

struct GaugeSound {
    void* module;
    HostWindow window;
    SoundDevice device;
    SoundBuffer buffer;
};

// Install (service code 2): the extra word is the module's instance handle.
void installGaugeSound(GaugeSound* sound, uint32_t extra, uint16_t waveId);
// Kill (service code 12): the buffer, then the device.
void killGaugeSound(GaugeSound* sound);
// Plays the loaded wave once; never waits.
void clickGaugeSound(GaugeSound* sound);
