// What the sound layer needs of the operating system: the host's window and executable, the
// module's wave resources and the sound mixer. Each call reports success as true; the sound
// layer decides what a failure means. Implemented once per platform (win32/, posix/).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform_types.h"

namespace platform {

// The fields of a PCM wave format chunk.
struct WaveFormat {
    uint16_t formatTag;
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint32_t averageBytesPerSecond;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
};

// The samples of one wave, read out of a resource or a file, until freeWave.
struct WaveData {
    WaveFormat format;
    const uint8_t* samples;
    uint32_t sampleBytes;
    void* storage; // what freeWave gives back
    uint32_t storageBytes;
};

// The size of every path and path component buffer.
constexpr size_t pathCapacity = 260;

// The top-level window of the class, any title; null if there is none.
HostWindow findTopLevelWindow(const char* className);
// The full path of the process's main executable.
bool hostExecutablePath(char (&path)[pathCapacity]);
// Splits a path into drive, directory (with its trailing separator), file name and extension
// (with its dot). Every part fits, whatever the path.
void splitPath(const char* path, char (&drive)[pathCapacity], char (&directory)[pathCapacity],
               char (&name)[pathCapacity], char (&extension)[pathCapacity]);

// Reads the wave resource of type "WAVE" with the numeric id in the module.
bool readWaveResource(void* module, uint16_t id, WaveData* wave);
// Reads a wave file.
bool readWaveFile(const char* path, WaveData* wave);
void freeWave(WaveData* wave);

// The mixer. A device is the default output device; a buffer holds one wave, ready to play, at
// play position 0 (a buffer that cannot be filled is released before the call fails).
bool createDevice(SoundDevice* device);
// Level 1 is normal cooperation with the other programs' sound.
constexpr uint32_t cooperativeNormal = 1;
bool setCooperativeLevel(SoundDevice device, HostWindow window, uint32_t level);
void releaseDevice(SoundDevice device);
bool createBuffer(SoundDevice device, const WaveData* wave, SoundBuffer* buffer);
void releaseBuffer(SoundBuffer buffer);

// Play flags: 0 plays once from the current position, playLooping repeats.
constexpr uint32_t playLooping = 1;
bool play(SoundBuffer buffer, uint32_t flags);
bool stop(SoundBuffer buffer);
// Bit 0 of the status is set while the buffer plays (bit 2 while it loops).
bool status(SoundBuffer buffer, uint32_t* status);
// Play position in bytes from the start of the samples.
bool position(SoundBuffer buffer, uint32_t* bytes);
bool setPosition(SoundBuffer buffer, uint32_t bytes);
// Attenuation in hundredths of a decibel: 0 is full volume, -10000 silence.
bool volume(SoundBuffer buffer, int32_t* hundredthsDb);
bool setVolume(SoundBuffer buffer, int32_t hundredthsDb);
// Pan in hundredths of a decibel: -10000 left only, 0 centre, 10000 right only.
bool pan(SoundBuffer buffer, int32_t* hundredthsDb);
bool setPan(SoundBuffer buffer, int32_t hundredthsDb);
// Playback rate in samples per second.
bool frequency(SoundBuffer buffer, uint32_t* hertz);
bool setFrequency(SoundBuffer buffer, uint32_t hertz);

} // namespace platform
