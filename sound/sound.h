// The sound layer: the host window, the platform's mixer, wave resources turned into buffers.
// Once soundEnabled has fallen to 0 every operation but findHostWindow and hostKind does nothing
// and returns 0, except the two releases: they give back whatever a slot still holds.
#pragma once

#include <cstdint>

#include "platform/platform_types.h"

using SoundDevice = platform::SoundDevice;
using SoundBuffer = platform::SoundBuffer;
using HostWindow = platform::HostWindow;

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

// Operations that no gauge calls; they follow the pattern of setSoundVolume.
int32_t getSoundPosition(SoundBuffer* buffer, uint32_t* position);
int32_t setSoundPosition(SoundBuffer* buffer, uint32_t position);
int32_t stopSound(SoundBuffer* buffer);
// Loads a wave file as loadWaveResource loads a resource; the sample bytes, or 0.
int32_t loadWaveFile(HostWindow window, SoundDevice* device, SoundBuffer* buffer, const char* path);
int32_t getSoundVolume(SoundBuffer* buffer, int32_t* volume);
int32_t getSoundPan(SoundBuffer* buffer, int32_t* pan);
int32_t setSoundPan(SoundBuffer* buffer, int32_t pan);
int32_t getSoundFrequency(SoundBuffer* buffer, uint32_t* frequency);
int32_t setSoundFrequency(SoundBuffer* buffer, uint32_t frequency);
// Writes the drive and directory of the host executable followed by name into path (size
// bytes); 1 on success, 0 (and an empty path) if it does not fit.
int32_t hostFolderPath(const char* name, char* path, uint32_t size);

// The kind of host for an executable's file name (without folder and extension): 1 to 4.
int32_t hostKindOfName(const char* fileName);
