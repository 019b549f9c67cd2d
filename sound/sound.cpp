// Interim sound layer until the platform mixers land: every device fails, so the gauges run
// silently as on a machine without sound.
#include "sound/sound.h"

int32_t soundEnabled = 1;

HostWindow findHostWindow() {
    return nullptr;
}
int32_t hostKind() {
    return 1;
}
int32_t createSoundDevice(HostWindow, SoundDevice* device) {
    *device = nullptr;
    soundEnabled = 0;
    return 0;
}
int32_t loadWaveResource(HostWindow, SoundDevice*, SoundBuffer*, uint16_t, void*) {
    return 0;
}
int32_t playSound(SoundBuffer*, uint32_t) {
    return 0;
}
int32_t isSoundPlaying(SoundBuffer*) {
    return 0;
}
int32_t setSoundVolume(SoundBuffer*, int32_t) {
    return 0;
}
void releaseSoundBuffer(SoundBuffer*) {}
void releaseSoundDevice(SoundDevice*) {}
