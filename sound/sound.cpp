// The sound layer over the platform's mixer. The first failure of any operation switches all
// sound of all gauges off for the rest of the module's life; the gauges go on silently.
#include "sound/sound.h"

#include <cstring>

#include "platform/platform_sound.h"

int32_t soundEnabled = 1;

static int32_t soundFailed() {
    soundEnabled = 0;
    return 0;
}

// A failed call on a buffer also gives the buffer back: once the slot forgets it, nothing else
// would.
static int32_t bufferFailed(SoundBuffer* buffer) {
    if (*buffer != nullptr)
        platform::releaseBuffer(*buffer);
    *buffer = nullptr;
    return soundFailed();
}

// Checked before every call on a buffer: the layer never hands the mixer a null buffer.
static bool bufferUsable(const SoundBuffer* buffer) {
    return soundEnabled != 0 && *buffer != nullptr;
}

// Every call on a buffer but the status differs only in the platform call and its argument.
template <typename Argument>
static int32_t callOnBuffer(SoundBuffer* buffer, bool (*call)(SoundBuffer, Argument),
                            Argument argument) {
    if (!bufferUsable(buffer))
        return 0;
    if (!call(*buffer, argument))
        return bufferFailed(buffer);
    return 1;
}

// A character position beyond the end of the name never matches.
static bool charAt(const char* name, size_t index, char c) {
    return index < strlen(name) && name[index] == c;
}

int32_t hostKindOfName(const char* fileName) {
    if (charAt(fileName, 3, '2'))
        return 4;
    if (charAt(fileName, 0, 'C'))
        return 2;
    if (charAt(fileName, 2, '2'))
        return 3;
    return 1;
}

int32_t hostKind() {
    char path[platform::pathCapacity] = "";
    char drive[platform::pathCapacity], directory[platform::pathCapacity];
    char name[platform::pathCapacity], extension[platform::pathCapacity];
    platform::hostExecutablePath(path);
    platform::splitPath(path, drive, directory, name, extension);
    return hostKindOfName(name);
}

HostWindow findHostWindow() {
    int32_t kind = hostKind();
    return platform::findTopLevelWindow(kind == 2 || kind == 4 ? platform::hostClassNew
                                                               : platform::hostClassOld);
}

// Once sound is off nothing new is opened: every later install would otherwise leave a device
// behind. A null window goes to the mixer as it is.
int32_t createSoundDevice(HostWindow window, SoundDevice* device) {
    *device = nullptr;
    if (soundEnabled == 0)
        return 0;
    if (!platform::createDevice(device)) {
        *device = nullptr;
        return soundFailed();
    }
    if (!platform::setCooperativeLevel(*device, window, platform::cooperativeNormal)) {
        platform::releaseDevice(*device);
        *device = nullptr;
        return soundFailed();
    }
    return 1;
}

// Turns a wave read by the platform into a buffer on the device; owns the wave.
static int32_t loadWave(bool read, platform::WaveData* wave, SoundDevice* device,
                        SoundBuffer* buffer) {
    if (!read)
        return soundFailed();
    uint32_t sampleBytes = wave->sampleBytes;
    bool loaded = sampleBytes > 0 && sampleBytes <= INT32_MAX && *device != nullptr &&
                  platform::createBuffer(*device, wave, buffer);
    platform::freeWave(wave);
    if (!loaded)
        return bufferFailed(buffer);
    return static_cast<int32_t>(sampleBytes);
}

int32_t loadWaveResource(HostWindow, SoundDevice* device, SoundBuffer* buffer, uint16_t id,
                         void* module) {
    if (soundEnabled == 0)
        return 0;
    *buffer = nullptr;
    platform::WaveData wave = {};
    return loadWave(platform::readWaveResource(module, id, &wave), &wave, device, buffer);
}

int32_t loadWaveFile(HostWindow, SoundDevice* device, SoundBuffer* buffer, const char* path) {
    if (soundEnabled == 0)
        return 0;
    *buffer = nullptr;
    platform::WaveData wave = {};
    return loadWave(platform::readWaveFile(path, &wave), &wave, device, buffer);
}

int32_t playSound(SoundBuffer* buffer, uint32_t playFlags) {
    return callOnBuffer(buffer, platform::play, playFlags);
}

int32_t isSoundPlaying(SoundBuffer* buffer) {
    if (!bufferUsable(buffer))
        return 0;
    uint32_t status = 0;
    if (!platform::status(*buffer, &status))
        return bufferFailed(buffer);
    return static_cast<int32_t>(status & 1);
}

int32_t stopSound(SoundBuffer* buffer) {
    if (!bufferUsable(buffer))
        return 0;
    if (!platform::stop(*buffer))
        return bufferFailed(buffer);
    return 1;
}

int32_t getSoundPosition(SoundBuffer* buffer, uint32_t* position) {
    return callOnBuffer(buffer, platform::position, position);
}
int32_t setSoundPosition(SoundBuffer* buffer, uint32_t position) {
    return callOnBuffer(buffer, platform::setPosition, position);
}
int32_t getSoundVolume(SoundBuffer* buffer, int32_t* volume) {
    return callOnBuffer(buffer, platform::volume, volume);
}
int32_t setSoundVolume(SoundBuffer* buffer, int32_t volume) {
    return callOnBuffer(buffer, platform::setVolume, volume);
}
int32_t getSoundPan(SoundBuffer* buffer, int32_t* pan) {
    return callOnBuffer(buffer, platform::pan, pan);
}
int32_t setSoundPan(SoundBuffer* buffer, int32_t pan) {
    return callOnBuffer(buffer, platform::setPan, pan);
}
int32_t getSoundFrequency(SoundBuffer* buffer, uint32_t* frequency) {
    return callOnBuffer(buffer, platform::frequency, frequency);
}
int32_t setSoundFrequency(SoundBuffer* buffer, uint32_t frequency) {
    return callOnBuffer(buffer, platform::setFrequency, frequency);
}

// Whatever a slot holds goes back to the mixer, whether sound is on or off.
void releaseSoundBuffer(SoundBuffer* buffer) {
    if (*buffer == nullptr)
        return;
    platform::releaseBuffer(*buffer);
    *buffer = nullptr;
}

void releaseSoundDevice(SoundDevice* device) {
    if (*device == nullptr)
        return;
    platform::releaseDevice(*device);
    *device = nullptr;
}

int32_t hostFolderPath(const char* name, char* path, uint32_t size) {
    if (soundEnabled == 0 || size == 0)
        return 0;
    path[0] = '\0';
    char full[platform::pathCapacity] = "";
    char drive[platform::pathCapacity], directory[platform::pathCapacity];
    char fileName[platform::pathCapacity], extension[platform::pathCapacity];
    if (!platform::hostExecutablePath(full))
        return soundFailed();
    platform::splitPath(full, drive, directory, fileName, extension);
    size_t lengths[] = {strlen(drive), strlen(directory), strlen(name)};
    if (lengths[0] + lengths[1] + lengths[2] >= size)
        return soundFailed();
    memcpy(path, drive, lengths[0]);
    memcpy(path + lengths[0], directory, lengths[1]);
    memcpy(path + lengths[0] + lengths[1], name, lengths[2] + 1);
    return 1;
}
