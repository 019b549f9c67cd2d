// The sound mixer on Linux: OpenAL Soft. Every device handle of the module shares one OpenAL
// device and context, opened with the first handle and closed with the last, so that twenty
// gauges do not open twenty audio streams. Each buffer is an OpenAL buffer with a source of its
// own. Volume, pan, frequency, status and play flags keep the meanings they have on Windows.
//
// A host that records the panel's sound instead of playing it names a sample rate in the
// environment variable KESTOVAR_SOUND_LOOPBACK: the shared device is then OpenAL Soft's loopback
// device, mixing mono 16-bit samples at that rate only when the host renders them (through the
// current context's device), as fast as the host likes. A host that wants no sound at all
// names no rate there ("none"): no device opens, and the gauges go on silently as on a machine
// without sound.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdlib>

#include "platform/platform_sound.h"

namespace platform {

namespace {

// Far more than any panel places: 20 sounding gauges and 13 call-outs a panel.
constexpr int maxDevices = 256;
constexpr int maxBuffers = 1024;

constexpr int32_t volumeSilent = -10000;
constexpr int32_t panLeft = -10000;
constexpr int32_t panRight = 10000;
constexpr uint32_t frequencyOriginal = 0;
constexpr uint32_t frequencyMin = 100;
constexpr uint32_t frequencyMax = 200000;
constexpr uint32_t statusPlaying = 0x1;
constexpr uint32_t statusLooping = 0x4;
constexpr uint32_t coopLevelMax = 4;

struct DeviceHandle {
    bool open;
};

struct BufferHandle {
    bool loaded;
    ALuint buffer;
    ALuint source;
    uint32_t bytes;
    uint32_t rate;
    int32_t volume;
    int32_t pan;
    uint32_t frequency;
};

ALCdevice* sharedDevice = nullptr;
ALCcontext* sharedContext = nullptr;
int openHandles = 0;
DeviceHandle deviceHandles[maxDevices];
BufferHandle bufferHandles[maxBuffers];

DeviceHandle* deviceOf(SoundDevice device) {
    return static_cast<DeviceHandle*>(device);
}
BufferHandle* bufferOf(SoundBuffer buffer) {
    return static_cast<BufferHandle*>(buffer);
}

// Clears an earlier error so that the next check sees only the calls after it.
void clearError() {
    alGetError();
}
bool noError() {
    return alGetError() == AL_NO_ERROR;
}

constexpr long loopbackRateMin = 8000;
constexpr long loopbackRateMax = 192000;

// The loopback rate the host asked for; 0 for the default output device, -1 for a request
// that names no usable rate (no device then: the host wanted no sound played aloud).
long loopbackRate() {
    const char* text = std::getenv("KESTOVAR_SOUND_LOOPBACK");
    if (text == nullptr || *text == '\0')
        return 0;
    char* end = nullptr;
    long rate = std::strtol(text, &end, 10);
    return *end == '\0' && rate >= loopbackRateMin && rate <= loopbackRateMax ? rate : -1;
}

ALCdevice* openLoopback(long rate) {
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (rate < 0 || open == nullptr)
        return nullptr;
    ALCdevice* device = open(nullptr);
    if (device == nullptr)
        return nullptr;
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(device, "alcIsRenderFormatSupportedSOFT"));
    if (supported == nullptr ||
        supported(device, static_cast<ALCsizei>(rate), ALC_MONO_SOFT, ALC_SHORT_SOFT) != ALC_TRUE) {
        alcCloseDevice(device);
        return nullptr;
    }
    return device;
}

bool openShared() {
    long rate = loopbackRate();
    const ALCint loopbackFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_MONO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_SHORT_SOFT,
                                     ALC_FREQUENCY,
                                     static_cast<ALCint>(rate),
                                     0};
    sharedDevice = rate == 0 ? alcOpenDevice(nullptr) : openLoopback(rate);
    if (sharedDevice == nullptr)
        return false;
    sharedContext = alcCreateContext(sharedDevice, rate == 0 ? nullptr : loopbackFormat);
    if (sharedContext == nullptr || alcMakeContextCurrent(sharedContext) != ALC_TRUE) {
        if (sharedContext != nullptr)
            alcDestroyContext(sharedContext);
        alcCloseDevice(sharedDevice);
        sharedContext = nullptr;
        sharedDevice = nullptr;
        return false;
    }
    return true;
}

void unload(BufferHandle* b) {
    alDeleteSources(1, &b->source);
    alDeleteBuffers(1, &b->buffer);
    *b = {};
}

void closeShared() {
    // Buffers outliving every device go with the context.
    for (BufferHandle& b : bufferHandles)
        if (b.loaded)
            unload(&b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(sharedContext);
    alcCloseDevice(sharedDevice);
    sharedContext = nullptr;
    sharedDevice = nullptr;
}

bool alFormatOf(const WaveFormat& f, ALenum* format) {
    constexpr uint16_t formatPcm = 1;
    if (f.formatTag != formatPcm || f.samplesPerSecond == 0 ||
        f.blockAlign != f.channels * f.bitsPerSample / 8)
        return false;
    if (f.channels == 1 && f.bitsPerSample == 8)
        *format = AL_FORMAT_MONO8;
    else if (f.channels == 1 && f.bitsPerSample == 16)
        *format = AL_FORMAT_MONO16;
    else if (f.channels == 2 && f.bitsPerSample == 8)
        *format = AL_FORMAT_STEREO8;
    else if (f.channels == 2 && f.bitsPerSample == 16)
        *format = AL_FORMAT_STEREO16;
    else
        return false;
    return true;
}

// The source sits on the listener, turned left or right by the pan.
void placeSource(const BufferHandle* b) {
    double side = 1.0 - std::pow(10.0, -std::abs(b->pan) / 2000.0);
    double x = b->pan < 0 ? -side : side;
    alSource3f(b->source, AL_POSITION, static_cast<ALfloat>(x), 0.0f,
               static_cast<ALfloat>(-std::sqrt(1.0 - x * x)));
}

} // namespace

bool createDevice(SoundDevice* device) {
    for (DeviceHandle& d : deviceHandles) {
        if (d.open)
            continue;
        if (openHandles == 0 && !openShared())
            return false;
        d.open = true;
        ++openHandles;
        *device = &d;
        return true;
    }
    return false;
}

// No window system to cooperate with; the levels are checked as on Windows.
bool setCooperativeLevel(SoundDevice device, HostWindow window, uint32_t level) {
    return deviceOf(device)->open && window != nullptr && level >= cooperativeNormal &&
           level <= coopLevelMax;
}

void releaseDevice(SoundDevice device) {
    DeviceHandle* d = deviceOf(device);
    if (!d->open)
        return;
    d->open = false;
    if (--openHandles == 0)
        closeShared();
}

bool createBuffer(SoundDevice device, const WaveData* wave, SoundBuffer* buffer) {
    ALenum format = 0;
    if (!deviceOf(device)->open || !alFormatOf(wave->format, &format) ||
        wave->sampleBytes % wave->format.blockAlign != 0)
        return false;
    for (BufferHandle& b : bufferHandles) {
        if (b.loaded)
            continue;
        clearError();
        b = {.loaded = true, .bytes = wave->sampleBytes, .rate = wave->format.samplesPerSecond};
        alGenBuffers(1, &b.buffer);
        if (!noError()) {
            b = {};
            return false;
        }
        alGenSources(1, &b.source);
        if (!noError()) {
            alDeleteBuffers(1, &b.buffer);
            b = {};
            return false;
        }
        alBufferData(b.buffer, format, wave->samples, static_cast<ALsizei>(wave->sampleBytes),
                     static_cast<ALsizei>(b.rate));
        alSourcei(b.source, AL_BUFFER, static_cast<ALint>(b.buffer));
        alSourcei(b.source, AL_SOURCE_RELATIVE, AL_TRUE);
        placeSource(&b);
        if (!noError()) {
            unload(&b);
            return false;
        }
        *buffer = &b;
        return true;
    }
    return false;
}

void releaseBuffer(SoundBuffer buffer) {
    BufferHandle* b = bufferOf(buffer);
    if (b->loaded)
        unload(b);
}

// Playing a buffer that still plays starts it again.
bool play(SoundBuffer buffer, uint32_t flags) {
    BufferHandle* b = bufferOf(buffer);
    if (!b->loaded)
        return false;
    clearError();
    alSourcei(b->source, AL_LOOPING, (flags & playLooping) != 0 ? AL_TRUE : AL_FALSE);
    alSourcePlay(b->source);
    return noError();
}

// Stopping keeps the play position, as on Windows: the next play goes on from there.
bool stop(SoundBuffer buffer) {
    BufferHandle* b = bufferOf(buffer);
    if (!b->loaded)
        return false;
    clearError();
    ALint state = AL_STOPPED;
    alGetSourcei(b->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        alSourcePause(b->source);
    return noError();
}

bool status(SoundBuffer buffer, uint32_t* status) {
    BufferHandle* b = bufferOf(buffer);
    if (!b->loaded)
        return false;
    clearError();
    ALint state = AL_STOPPED, looping = AL_FALSE;
    alGetSourcei(b->source, AL_SOURCE_STATE, &state);
    alGetSourcei(b->source, AL_LOOPING, &looping);
    if (!noError())
        return false;
    *status = state != AL_PLAYING ? 0 : statusPlaying | (looping == AL_TRUE ? statusLooping : 0);
    return true;
}

bool position(SoundBuffer buffer, uint32_t* bytes) {
    BufferHandle* b = bufferOf(buffer);
    if (!b->loaded)
        return false;
    clearError();
    ALint offset = 0;
    alGetSourcei(b->source, AL_BYTE_OFFSET, &offset);
    if (!noError() || offset < 0)
        return false;
    *bytes = static_cast<uint32_t>(offset);
    return true;
}

bool setPosition(SoundBuffer buffer, uint32_t bytes) {
    BufferHandle* b = bufferOf(buffer);
    if (!b->loaded || bytes >= b->bytes)
        return false;
    clearError();
    alSourcei(b->source, AL_BYTE_OFFSET, static_cast<ALint>(bytes));
    return noError();
}

bool volume(SoundBuffer buffer, int32_t* hundredthsDb) {
    BufferHandle* b = bufferOf(buffer);
    if (!b->loaded)
        return false;
    *hundredthsDb = b->volume;
    return true;
}

bool setVolume(SoundBuffer buffer, int32_t hundredthsDb) {
    BufferHandle* b = bufferOf(buffer);
    if (!b->loaded || hundredthsDb > 0 || hundredthsDb < volumeSilent)
        return false;
    clearError();
    alSourcef(b->source, AL_GAIN, static_cast<ALfloat>(std::pow(10.0, hundredthsDb / 2000.0)));
    if (!noError())
        return false;
    b->volume = hundredthsDb;
    return true;
}

bool pan(SoundBuffer buffer, int32_t* hundredthsDb) {
    BufferHandle* b = bufferOf(buffer);
    if (!b->loaded)
        return false;
    *hundredthsDb = b->pan;
    return true;
}

bool setPan(SoundBuffer buffer, int32_t hundredthsDb) {
    BufferHandle* b = bufferOf(buffer);
    if (!b->loaded || hundredthsDb < panLeft || hundredthsDb > panRight)
        return false;
    clearError();
    b->pan = hundredthsDb;
    placeSource(b);
    return noError();
}

bool frequency(SoundBuffer buffer, uint32_t* hertz) {
    BufferHandle* b = bufferOf(buffer);
    if (!b->loaded)
        return false;
    *hertz = b->frequency == frequencyOriginal ? b->rate : b->frequency;
    return true;
}

// 0 goes back to the wave's own rate.
bool setFrequency(SoundBuffer buffer, uint32_t hertz) {
    BufferHandle* b = bufferOf(buffer);
    if (!b->loaded ||
        (hertz != frequencyOriginal && (hertz < frequencyMin || hertz > frequencyMax)))
        return false;
    clearError();
    uint32_t rate = hertz == frequencyOriginal ? b->rate : hertz;
    alSourcef(b->source, AL_PITCH, static_cast<ALfloat>(static_cast<double>(rate) / b->rate));
    if (!noError())
        return false;
    b->frequency = hertz;
    return true;
}

} // namespace platform
