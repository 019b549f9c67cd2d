#include "sound/gauge_sound.h"

void installGaugeSound(GaugeSound* sound, uint32_t extra, uint16_t waveId) {
    sound->module = reinterpret_cast<void*>(static_cast<uintptr_t>(extra));
    // A second placement of the same gauge shares this record: what an earlier install opened
    // is released first, so that it is not lost (a kill finds null slots and does nothing).
    killGaugeSound(sound);
    sound->window = findHostWindow();
    // A failed device leaves soundEnabled at 0, and the load then returns at once.
    createSoundDevice(sound->window, &sound->device);
    loadWaveResource(sound->window, &sound->device, &sound->buffer, waveId, sound->module);
}

void killGaugeSound(GaugeSound* sound) {
    releaseSoundBuffer(&sound->buffer);
    releaseSoundDevice(&sound->device);
}

void clickGaugeSound(GaugeSound* sound) {
    playSound(&sound->buffer, 0);
}
