// The recording on Windows: the module gets a DirectSound of ours in place of the system's. Its
// device-creation entry (DSOUND.dll's ordinal 1) is pointed at our own in DSOUND.dll's export
// table before the module is loaded, so the loader binds the module's import to it; our
// buffers keep the module's waves and play state, and the host mixes them frame by frame. No
// sound card is needed, and nothing is heard.
#include <windows.h>

#include <mmsystem.h>

#include <dsound.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/render/sound_recording.h"

#include "host/render/directsound_entry.h"

namespace host {

namespace {

// The object's own interface and IUnknown, and a count of references: the last Release deletes it.
template <class Object, class Interface, const IID& iid> class CountedObject : public Interface {
  public:
    STDMETHOD_(HRESULT, QueryInterface)(REFIID riid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, iid)) {
            AddRef();
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
    STDMETHOD_(ULONG, Release)() override {
        ULONG left = --references_;
        if (left == 0)
            delete static_cast<Object*>(this);
        return left;
    }

  private:
    ULONG references_ = 1;
};

class RecordingBuffer;
// Every buffer the module holds, in the order made: the mix adds them in that order.
std::vector<RecordingBuffer*> liveBuffers;
bool recording = false;

class RecordingBuffer final
    : public CountedObject<RecordingBuffer, IDirectSoundBuffer, IID_IDirectSoundBuffer> {
  public:
    RecordingBuffer(const WAVEFORMATEX& format, DWORD bytes, DWORD flags)
        : format_(format), bytes_(bytes, 0), flags_(flags) {
        liveBuffers.push_back(this);
    }
    ~RecordingBuffer() { std::erase(liveBuffers, this); }

    STDMETHOD(GetCaps)(LPDSBCAPS caps) override {
        if (caps == nullptr || caps->dwSize < sizeof(DSBCAPS))
            return DSERR_INVALIDPARAM;
        caps->dwFlags = flags_;
        caps->dwBufferBytes = static_cast<DWORD>(bytes_.size());
        caps->dwUnlockTransferRate = 0;
        caps->dwPlayCpuOverhead = 0;
        return DS_OK;
    }
    STDMETHOD(GetCurrentPosition)(LPDWORD play, LPDWORD write) override {
        DWORD at = static_cast<DWORD>(frame_) * format_.nBlockAlign;
        if (play != nullptr)
            *play = at;
        if (write != nullptr)
            *write = at;
        return DS_OK;
    }
    STDMETHOD(GetFormat)(LPWAVEFORMATEX format, DWORD size, LPDWORD written) override {
        DWORD whole = sizeof(WAVEFORMATEX);
        if (format != nullptr)
            std::memcpy(format, &format_, std::min(size, whole));
        if (written != nullptr)
            *written = format != nullptr ? std::min(size, whole) : whole;
        return DS_OK;
    }
    STDMETHOD(GetVolume)(LPLONG volume) override { return get(volume, volume_); }
    STDMETHOD(GetPan)(LPLONG pan) override { return get(pan, pan_); }
    STDMETHOD(GetFrequency)(LPDWORD hertz) override {
        if (hertz == nullptr)
            return DSERR_INVALIDPARAM;
        *hertz = frequency_ != 0 ? frequency_ : format_.nSamplesPerSec;
        return DS_OK;
    }
    STDMETHOD(GetStatus)(LPDWORD status) override {
        if (status == nullptr)
            return DSERR_INVALIDPARAM;
        *status =
            (playing_ ? DSBSTATUS_PLAYING : 0) | (playing_ && looping_ ? DSBSTATUS_LOOPING : 0);
        return DS_OK;
    }
    STDMETHOD(Initialize)(LPDIRECTSOUND, LPCDSBUFFERDESC) override {
        return DSERR_ALREADYINITIALIZED;
    }
    STDMETHOD(Lock)
    (DWORD offset, DWORD bytes, LPVOID* first, LPDWORD firstBytes, LPVOID* second,
     LPDWORD secondBytes, DWORD flags) override {
        DWORD size = static_cast<DWORD>(bytes_.size());
        if ((flags & DSBLOCK_FROMWRITECURSOR) != 0)
            GetCurrentPosition(nullptr, &offset);
        if ((flags & DSBLOCK_ENTIREBUFFER) != 0)
            bytes = size;
        if (first == nullptr || firstBytes == nullptr || offset >= size || bytes > size)
            return DSERR_INVALIDPARAM;
        // A lock past the end wraps to the start, as the buffer is a ring.
        *first = bytes_.data() + offset;
        *firstBytes = std::min(bytes, size - offset);
        DWORD rest = bytes - *firstBytes;
        if (second != nullptr)
            *second = rest > 0 ? bytes_.data() : nullptr;
        if (secondBytes != nullptr)
            *secondBytes = rest;
        return DS_OK;
    }
    STDMETHOD(Play)(DWORD, DWORD, DWORD flags) override {
        // A buffer that plays already goes on from where it is.
        playing_ = true;
        looping_ = (flags & DSBPLAY_LOOPING) != 0;
        return DS_OK;
    }
    STDMETHOD(SetCurrentPosition)(DWORD bytes) override {
        if (bytes >= bytes_.size())
            return DSERR_INVALIDPARAM;
        frame_ = bytes / format_.nBlockAlign;
        return DS_OK;
    }
    STDMETHOD(SetFormat)(LPCWAVEFORMATEX) override { return DSERR_INVALIDCALL; }
    STDMETHOD(SetVolume)(LONG volume) override {
        if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX)
            return DSERR_INVALIDPARAM;
        volume_ = volume;
        return DS_OK;
    }
    STDMETHOD(SetPan)(LONG pan) override {
        if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT)
            return DSERR_INVALIDPARAM;
        pan_ = pan;
        return DS_OK;
    }
    STDMETHOD(SetFrequency)(DWORD hertz) override {
        if (hertz != DSBFREQUENCY_ORIGINAL &&
            (hertz < DSBFREQUENCY_MIN || hertz > DSBFREQUENCY_MAX))
            return DSERR_INVALIDPARAM;
        frequency_ = hertz;
        return DS_OK;
    }
    STDMETHOD(Stop)() override {
        playing_ = false;
        return DS_OK;
    }
    STDMETHOD(Unlock)(LPVOID, DWORD, LPVOID, DWORD) override { return DS_OK; }
    STDMETHOD(Restore)() override { return DS_OK; }

    // Adds this buffer's sound to the mix at the recording's rate, from where it plays, and
    // moves its play position on; a buffer played once stops at its end, back at the start.
    void mixInto(int32_t* mix, size_t count, int32_t rate) {
        size_t frames = format_.nBlockAlign == 0 ? 0 : bytes_.size() / format_.nBlockAlign;
        if (!playing_ || frames == 0)
            return;
        double step =
            static_cast<double>(frequency_ != 0 ? frequency_ : format_.nSamplesPerSec) / rate;
        // The buffer's attenuation in hundredths of a decibel; its pan is lost in a mono mix.
        double gain = volume_ <= DSBVOLUME_MIN ? 0.0 : std::pow(10.0, volume_ / 2000.0);
        for (size_t i = 0; i < count; ++i) {
            size_t at = static_cast<size_t>(frame_);
            double part = frame_ - static_cast<double>(at);
            size_t next = at + 1 < frames ? at + 1 : looping_ ? 0 : at;
            double value = (1.0 - part) * sample(at) + part * sample(next);
            mix[i] += static_cast<int32_t>(std::lround(value * gain));
            frame_ += step;
            if (frame_ >= static_cast<double>(frames)) {
                if (!looping_) {
                    playing_ = false;
                    frame_ = 0;
                    return;
                }
                frame_ = std::fmod(frame_, static_cast<double>(frames));
            }
        }
    }

  private:
    static HRESULT get(LPLONG out, LONG value) {
        if (out == nullptr)
            return DSERR_INVALIDPARAM;
        *out = value;
        return DS_OK;
    }
    // One frame as a 16-bit value, its channels averaged.
    double sample(size_t frame) const {
        const uint8_t* p = bytes_.data() + frame * format_.nBlockAlign;
        double sum = 0;
        for (WORD c = 0; c < format_.nChannels; ++c) {
            if (format_.wBitsPerSample == 8) {
                sum += (p[c] - 128) * 256.0;
            } else {
                int16_t v;
                std::memcpy(&v, p + 2 * c, sizeof v);
                sum += v;
            }
        }
        return sum / format_.nChannels;
    }

    WAVEFORMATEX format_;
    std::vector<uint8_t> bytes_;
    DWORD flags_;
    bool playing_ = false, looping_ = false;
    double frame_ = 0; // where it plays, in the wave's frames
    LONG volume_ = DSBVOLUME_MAX, pan_ = DSBPAN_CENTER;
    DWORD frequency_ = DSBFREQUENCY_ORIGINAL;
};

class RecordingDevice final
    : public CountedObject<RecordingDevice, IDirectSound, IID_IDirectSound> {
  public:
    // PCM buffers of 8 or 16 bits, mono or stereo: what the module's waves are.
    STDMETHOD(CreateSoundBuffer)
    (LPCDSBUFFERDESC description, LPLPDIRECTSOUNDBUFFER buffer, IUnknown* outer) override {
        if (buffer == nullptr || description == nullptr || outer != nullptr ||
            description->dwSize < sizeof(DSBUFFERDESC))
            return DSERR_INVALIDPARAM;
        *buffer = nullptr;
        const WAVEFORMATEX* f = description->lpwfxFormat;
        if (f == nullptr || f->wFormatTag != WAVE_FORMAT_PCM || f->nChannels < 1 ||
            f->nChannels > 2 || (f->wBitsPerSample != 8 && f->wBitsPerSample != 16) ||
            f->nBlockAlign != f->nChannels * f->wBitsPerSample / 8 || f->nSamplesPerSec == 0 ||
            description->dwBufferBytes < f->nBlockAlign || description->dwBufferBytes > DSBSIZE_MAX)
            return DSERR_BADFORMAT;
        WAVEFORMATEX format = *f;
        format.cbSize = 0;
        *buffer = new RecordingBuffer(format, description->dwBufferBytes, description->dwFlags);
        return DS_OK;
    }
    STDMETHOD(GetCaps)(LPDSCAPS caps) override {
        if (caps == nullptr || caps->dwSize < sizeof(DSCAPS))
            return DSERR_INVALIDPARAM;
        DWORD size = caps->dwSize;
        std::memset(caps, 0, size);
        caps->dwSize = size;
        caps->dwFlags = DSCAPS_SECONDARYMONO | DSCAPS_SECONDARYSTEREO | DSCAPS_SECONDARY8BIT |
                        DSCAPS_SECONDARY16BIT | DSCAPS_EMULDRIVER;
        caps->dwMinSecondarySampleRate = DSBFREQUENCY_MIN;
        caps->dwMaxSecondarySampleRate = DSBFREQUENCY_MAX;
        return DS_OK;
    }
    STDMETHOD(DuplicateSoundBuffer)(LPDIRECTSOUNDBUFFER, LPLPDIRECTSOUNDBUFFER) override {
        return DSERR_UNSUPPORTED;
    }
    // Any window or none: nothing is heard.
    STDMETHOD(SetCooperativeLevel)(HWND, DWORD) override { return DS_OK; }
    STDMETHOD(Compact)() override { return DS_OK; }
    STDMETHOD(GetSpeakerConfig)(LPDWORD config) override {
        if (config == nullptr)
            return DSERR_INVALIDPARAM;
        *config = DSSPEAKER_MONO;
        return DS_OK;
    }
    STDMETHOD(SetSpeakerConfig)(DWORD) override { return DS_OK; }
    STDMETHOD(Initialize)(LPCGUID) override { return DSERR_ALREADYINITIALIZED; }
};

HRESULT WINAPI createRecordingDevice(const GUID*, IDirectSound** device, IUnknown* outer) {
    if (device == nullptr || outer != nullptr)
        return DSERR_INVALIDPARAM;
    *device = new RecordingDevice;
    return DS_OK;
}

HRESULT WINAPI createNoDevice(const GUID*, IDirectSound** device, IUnknown*) {
    if (device != nullptr)
        *device = nullptr;
    return DSERR_NODRIVER;
}

// The system's entry, kept when it is first pointed elsewhere.
DirectSoundCreate systemEntry = nullptr;

} // namespace

// Ordinal 1 of DSOUND.dll's export table is rewritten. The DLL stays loaded, so the module's
// import binds to the table as changed.
bool pointDirectSoundCreateAt(DirectSoundCreate entry) {
    HMODULE dsound = LoadLibraryA("dsound.dll");
    if (dsound == nullptr)
        return false;
    auto* base = reinterpret_cast<uint8_t*>(dsound);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (directory.VirtualAddress == 0)
        return false;
    auto* exports = reinterpret_cast<IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    constexpr DWORD ordinal = 1;
    if (ordinal < exports->Base || ordinal - exports->Base >= exports->NumberOfFunctions)
        return false;
    auto* slot =
        reinterpret_cast<DWORD*>(base + exports->AddressOfFunctions) + (ordinal - exports->Base);
    DWORD was = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &was))
        return false;
    if (systemEntry == nullptr)
        systemEntry = reinterpret_cast<DirectSoundCreate>(base + *slot);
    // Relative to the DLL's base, modulo 2^32, as the loader adds it back.
    *slot =
        static_cast<DWORD>(reinterpret_cast<uintptr_t>(entry) - reinterpret_cast<uintptr_t>(base));
    VirtualProtect(slot, sizeof *slot, was, &was);
    return true;
}

void giveNoDirectSound() {
    pointDirectSoundCreateAt(&createNoDevice);
}

void giveSystemDirectSound() {
    if (systemEntry != nullptr)
        pointDirectSoundCreateAt(systemEntry);
}

void SoundRecording::requestLoopback() {
    recording = pointDirectSoundCreateAt(&createRecordingDevice);
}

void SoundRecording::renderTo(double seconds) {
    size_t target = static_cast<size_t>(std::llround(std::max(0.0, seconds) * rate));
    if (target <= renderedCount())
        return;
    if (!recording)
        failed_ = true;
    std::vector<int32_t> mix(target - renderedCount(), 0);
    for (RecordingBuffer* b : liveBuffers)
        b->mixInto(mix.data(), mix.size(), rate);
    for (int32_t s : mix)
        samples_.push_back(static_cast<int16_t>(std::clamp<int32_t>(s, INT16_MIN, INT16_MAX)));
}

} // namespace host
