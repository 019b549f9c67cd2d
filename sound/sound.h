// The sound layer: the host window, the platform's mixer, wave resources turned into buffers.
// Every operation but createSoundDevice, findHostWindow and hostKind does nothing and returns 0
// once soundEnabled has fallen to 0.
#pragma once

#include <cstdint>

typedef void* SoundDevice;
typedef void* SoundBuffer;
typedef void* HostWindow;

extern int32_t soundEnabled;

HostWindow findHostWindow();
int32_t hostKind();
int32_t createSoundDevice(HostWindow window, SoundDevice* device);
int32_t loadWaveResource(HostWindow window, SoundDevice* device, SoundBuffer* buffer, uint16_t id,
                         void* module);
int32_t playSound(SoundBuffer* buffer, uint32_t playFlags);
int32_t isSoundPlaying(SoundBuffer* buffer);
int32_t setSoundVolume(SoundBuffer* buffer, int32_t volume);
void releaseSoundBuffer(SoundBuffer* buffer);
void releaseSoundDevice(SoundDevice* device);
