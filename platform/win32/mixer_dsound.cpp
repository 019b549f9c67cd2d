// The sound mixer on Windows: DirectSound. Each device is a DirectSound object of its own, each
// buffer a secondary sound buffer holding one wave.
#include <windows.h>

#include <mmsystem.h>

#include <dsound.h>

#include <cstring>

#include "platform/platform_sound.h"

namespace platform {

namespace {

// The structure's size goes into dwSize, from which DirectSound tells its layout. 36 is four
// DWORDs (16), a 4-byte pointer and a 16-byte GUID, so this holds only in a 32-bit build.
static_assert(sizeof(DSBUFFERDESC) == 36);

// Volume, pan and frequency control; heard whichever window has the focus.
constexpr DWORD bufferFlags =
    DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY | DSBCAPS_GLOBALFOCUS;
// The sum is 0x80 for volume, 0x40 for pan, 0x20 for frequency and 0x8000 for global focus.
// Without the three control flags the matching setters below would fail.
static_assert(bufferFlags == 0x80E0);

// The cast is valid only for a handle that createDevice gave out and that has not been released;
// nothing is checked here.
IDirectSound* deviceOf(SoundDevice device) {
    return static_cast<IDirectSound*>(device);
}
IDirectSoundBuffer* bufferOf(SoundBuffer buffer) {
    return static_cast<IDirectSoundBuffer*>(buffer);
}

// Copies the wave into a new buffer and rewinds it. On failure the buffer stays with the caller,
// createBuffer, which releases it.
bool fill(IDirectSoundBuffer* b, const WaveData* wave) {
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0, secondBytes = 0;
    // The lock starts at offset 0 and covers the buffer's whole length, so it does not wrap and
    // the first part holds everything. The second part is kept only to be handed back to Unlock.
    if (FAILED(b->Lock(0, wave->sampleBytes, &first, &firstBytes, &second, &secondBytes, 0)))
        return false;
    // The smaller of the two sizes is copied, so neither the locked part nor the samples are
    // overrun.
    memcpy(first, wave->samples, firstBytes < wave->sampleBytes ? firstBytes : wave->sampleBytes);
    return SUCCEEDED(b->Unlock(first, firstBytes, second, secondBytes)) &&
           SUCCEEDED(b->SetCurrentPosition(0));
}

} // namespace

// The import library makes this the import of DSOUND.dll's ordinal 1.
bool createDevice(SoundDevice* device) {
    // The null first argument of DirectSoundCreate picks the default output device.
    IDirectSound* created = nullptr;
    if (FAILED(DirectSoundCreate(nullptr, &created, nullptr)) || created == nullptr)
        return false;
    *device = created;
    return true;
}

bool setCooperativeLevel(SoundDevice device, HostWindow window, uint32_t level) {
    // The level goes through unchanged: cooperativeNormal has the same value, 1, as DSSCL_NORMAL.
    return SUCCEEDED(deviceOf(device)->SetCooperativeLevel(static_cast<HWND>(window), level));
}

void releaseDevice(SoundDevice device) {
    deviceOf(device)->Release();
}

bool createBuffer(SoundDevice device, const WaveData* wave, SoundBuffer* buffer) {
    WAVEFORMATEX format = {.wFormatTag = wave->format.formatTag,
                           .nChannels = wave->format.channels,
                           .nSamplesPerSec = wave->format.samplesPerSecond,
                           .nAvgBytesPerSec = wave->format.averageBytesPerSecond,
                           .nBlockAlign = wave->format.blockAlign,
                           .wBitsPerSample = wave->format.bitsPerSample,
                           .cbSize = 0};
    // Zeroing first leaves the reserved field at 0, as DirectSound requires, and the 3D algorithm
    // at its default.
    DSBUFFERDESC description = {};
    description.dwSize = sizeof description;
    description.dwFlags = bufferFlags;
    description.dwBufferBytes = wave->sampleBytes;
    description.lpwfxFormat = &format;
    IDirectSoundBuffer* created = nullptr;
    if (FAILED(deviceOf(device)->CreateSoundBuffer(&description, &created, nullptr)) ||
        created == nullptr)
        return false;
    // Until the handle is stored, this function owns the new buffer and has to release it on
    // failure.
    if (!fill(created, wave)) {
        created->Release();
        return false;
    }
    *buffer = created;
    return true;
}

void releaseBuffer(SoundBuffer buffer) {
    bufferOf(buffer)->Release();
}

bool play(SoundBuffer buffer, uint32_t flags) {
    // playLooping equals DSBPLAY_LOOPING, 1, so the flags need no translation. The two zeros are
    // the reserved argument and the priority.
    return SUCCEEDED(bufferOf(buffer)->Play(0, 0, flags));
}

bool stop(SoundBuffer buffer) {
    // DirectSound keeps the play position on a stop, so a later play goes on from there.
    return SUCCEEDED(bufferOf(buffer)->Stop());
}

bool status(SoundBuffer buffer, uint32_t* status) {
    // The word is passed on as it is, because the interface uses DirectSound's own bits: a looping
    // buffer that plays has 1 and 4 set, so 5. On failure the caller's value stays untouched.
    DWORD word = 0;
    if (FAILED(bufferOf(buffer)->GetStatus(&word)))
        return false;
    *status = word;
    return true;
}

bool position(SoundBuffer buffer, uint32_t* bytes) {
    DWORD playing = 0, writing = 0;
    // The write position runs ahead of the play position; only the latter is reported.
    if (FAILED(bufferOf(buffer)->GetCurrentPosition(&playing, &writing)))
        return false;
    *bytes = playing;
    return true;
}

bool setPosition(SoundBuffer buffer, uint32_t bytes) {
    return SUCCEEDED(bufferOf(buffer)->SetCurrentPosition(bytes));
}

bool volume(SoundBuffer buffer, int32_t* hundredthsDb) {
    // LONG and int32_t are different types on Windows, so the value goes through a local.
    LONG value = 0;
    if (FAILED(bufferOf(buffer)->GetVolume(&value)))
        return false;
    *hundredthsDb = value;
    return true;
}

bool setVolume(SoundBuffer buffer, int32_t hundredthsDb) {
    // The units are DirectSound's own: -600 is 6 dB down, about half the amplitude.
    return SUCCEEDED(bufferOf(buffer)->SetVolume(hundredthsDb));
}

bool pan(SoundBuffer buffer, int32_t* hundredthsDb) {
    LONG value = 0;
    if (FAILED(bufferOf(buffer)->GetPan(&value)))
        return false;
    *hundredthsDb = value;
    return true;
}

bool setPan(SoundBuffer buffer, int32_t hundredthsDb) {
    // A negative pan attenuates the right channel and a positive one the left: -1000 makes the
    // right 10 dB quieter.
    return SUCCEEDED(bufferOf(buffer)->SetPan(hundredthsDb));
}

bool frequency(SoundBuffer buffer, uint32_t* hertz) {
    DWORD value = 0;
    if (FAILED(bufferOf(buffer)->GetFrequency(&value)))
        return false;
    *hertz = value;
    return true;
}

bool setFrequency(SoundBuffer buffer, uint32_t hertz) {
    // 0 is DSBFREQUENCY_ORIGINAL, which restores the rate the buffer was created with.
    return SUCCEEDED(bufferOf(buffer)->SetFrequency(hertz));
}

} // namespace platform
