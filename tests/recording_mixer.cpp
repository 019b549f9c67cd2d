#include "tests/recording_mixer.h"

#include <algorithm>
#include <map>

#include "resources/wave_manifest.h"
#include "tests/support.h"

namespace recording_mixer {

namespace {

// Only the top byte needs the cast: promoted to int, a value of 0x80 or more shifted by 24 would
// reach the sign bit. Bytes 10 27 00 00 (hex) give 10000.
uint32_t littleEndian32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The data chunk of a RIFF WAVE file; empty if there is none.
std::vector<uint8_t> dataChunk(const std::vector<uint8_t>& riff) {
    // The first chunk follows the 12 bytes of RIFF tag, file size and WAVE tag.
    size_t at = 12;
    while (at + 8 <= riff.size()) {
        uint32_t size = littleEndian32(&riff[at + 4]);
        // A chunk that claims more bytes than the file has left is cut at the file's end, so the
        // iterators below stay in range.
        size_t begin = at + 8, end = begin + std::min<size_t>(size, riff.size() - begin);
        if (std::equal(riff.begin() + at, riff.begin() + at + 4, "data"))
            return {riff.begin() + begin, riff.begin() + end};
        // RIFF pads chunks of odd size to an even length: a chunk at 12 with size 5 has its data
        // from 20 to 25, and the next one starts at 26.
        at = end + (size & 1);
    }
    return {};
}

const std::map<uint16_t, std::vector<uint8_t>>& moduleWaves() {
    // Read once, at the first call; a resource without a data chunk stays in the map as an empty
    // vector.
    static const std::map<uint16_t, std::vector<uint8_t>> waves = [] {
        std::map<uint16_t, std::vector<uint8_t>> read;
        for (const WaveEntry& w : waveManifest)
            read[w.id] = dataChunk(testing_support::module().resource("WAVE", w.id));
        return read;
    }();
    return waves;
}

} // namespace

// Sizes are compared first, so std::equal reads no further than `size` bytes of `samples`. Empty
// waves are passed over, which makes size 0 answer 0. The map is ordered by id, so of two
// identical waves the lower id is the answer.
uint16_t waveOfSamples(const uint8_t* samples, size_t size) {
    for (const auto& [id, known] : moduleWaves())
        if (!known.empty() && known.size() == size &&
            std::equal(known.begin(), known.end(), samples))
            return id;
    return 0;
}

} // namespace recording_mixer

#if defined(_WIN32)

namespace recording_mixer {
bool active() {
    return false;
}
std::vector<Event> events() {
    return {};
}
std::vector<std::string> log() {
    return {};
}
void clear() {}
int devicesOpened() {
    return 0;
}
int devicesClosed() {
    return 0;
}
int devicesOpen() {
    return 0;
}
int loads(uint16_t) {
    return 0;
}
int plays(uint16_t) {
    return 0;
}
int releases(uint16_t) {
    return 0;
}
int buffersAlive() {
    return 0;
}
bool sourceOf(uint16_t, Source*) {
    return false;
}
void holdPlaying(bool) {}
void finishPlaying() {}
void failNext(Call, int) {}
} // namespace recording_mixer

#else

#include <AL/al.h>
#include <AL/alc.h>

namespace recording_mixer {

namespace {

struct FakeBuffer {
    uint16_t wave = 0; // of the module's, once filled
};

struct FakeSource {
    // 0 means no buffer attached; names are handed out from 1.
    ALuint buffer = 0;
    ALint state = AL_INITIAL;
    bool looping = false;
    float gain = 1.0f;
    float pitch = 1.0f;
    ALint offset = 0;
};

struct Recorder {
    std::vector<Event> events;
    int openDevices = 0;
    std::map<ALuint, FakeBuffer> buffers;
    std::map<ALuint, FakeSource> sources;
    // Shared by buffers and sources, so a buffer and a source do not get the same name.
    ALuint nextName = 1;
    ALenum error = AL_NO_ERROR;
    bool hold = false;
    std::map<Call, int> failing; // the call, and how many of it go through first
    // The devices and contexts handed out: only their addresses matter.
    char device;
    char context;
};

Recorder& recorder() {
    static Recorder r;
    return r;
}

// Each call uses up one step of the countdown, so an OpenAL function must ask once per call. After
// failNext(Call::play, 2) the count goes 2, 1, 0: two plays go through, the third finds 0, removes
// the entry and fails, and the fourth works again.
bool failing(Call call) {
    auto found = recorder().failing.find(call);
    if (found == recorder().failing.end())
        return false;
    if (found->second-- > 0)
        return false;
    recorder().failing.erase(found);
    return true;
}

// As in OpenAL, the first error is kept until alGetError fetches it; later ones are dropped.
void setError(ALenum error) {
    if (recorder().error == AL_NO_ERROR)
        recorder().error = error;
}

int count(Kind kind, uint16_t waveId) {
    int n = 0;
    for (const Event& e : recorder().events)
        n += e.kind == kind && e.wave == waveId;
    return n;
}

// The pointer stays valid until that source is deleted, since a std::map does not move its
// elements. An unknown name leaves AL_INVALID_NAME behind and the caller just returns.
FakeSource* source(ALuint name) {
    auto found = recorder().sources.find(name);
    if (found == recorder().sources.end()) {
        setError(AL_INVALID_NAME);
        return nullptr;
    }
    return &found->second;
}

// The wave is copied into the event, so the history stays readable after the buffer is gone. A
// buffer name that is not alive gives wave 0.
void record(Kind kind, ALuint buffer) {
    auto found = recorder().buffers.find(buffer);
    uint16_t wave = found == recorder().buffers.end() ? 0 : found->second.wave;
    recorder().events.push_back({kind, buffer, wave});
}

// A sound that is not held has ended by the time anyone asks.
void settle(FakeSource& s) {
    // Applied lazily, when the state is queried. Looping and paused sources are left alone, and
    // after holdPlaying(false) a held sound ends at the next query.
    if (s.state == AL_PLAYING && !recorder().hold && !s.looping) {
        s.state = AL_STOPPED;
        s.offset = 0;
    }
}

} // namespace

bool active() {
    return true;
}

std::vector<Event> events() {
    return recorder().events;
}

std::vector<std::string> log() {
    // Indexed by Kind, so the order must match the enum's.
    static const char* names[] = {"open", "close", "load", "play", "stop", "release"};
    std::vector<std::string> lines;
    for (const Event& e : recorder().events) {
        std::string line = names[static_cast<int>(e.kind)];
        if (e.kind != Kind::openDevice && e.kind != Kind::closeDevice)
            line += e.wave != 0 ? " " + std::to_string(e.wave) : " other";
        lines.push_back(line);
    }
    return lines;
}

// Pending failures go too, while the hold setting and an unfetched OpenAL error remain.
void clear() {
    recorder().events.clear();
    recorder().failing.clear();
}

int devicesOpened() {
    // Device events are recorded with wave 0, hence the 0 here.
    return count(Kind::openDevice, 0);
}
int devicesClosed() {
    return count(Kind::closeDevice, 0);
}
int devicesOpen() {
    return recorder().openDevices;
}
int loads(uint16_t waveId) {
    return count(Kind::load, waveId);
}
int plays(uint16_t waveId) {
    return count(Kind::play, waveId);
}
int releases(uint16_t waveId) {
    return count(Kind::release, waveId);
}
int buffersAlive() {
    return static_cast<int>(recorder().buffers.size());
}

bool sourceOf(uint16_t waveId, Source* out) {
    // Names grow, so walking backwards finds the most recently generated source that holds the
    // wave. One whose buffer has been deleted is skipped. `out` is written only when the answer is
    // true.
    for (auto it = recorder().sources.rbegin(); it != recorder().sources.rend(); ++it) {
        auto buffer = recorder().buffers.find(it->second.buffer);
        if (buffer == recorder().buffers.end() || buffer->second.wave != waveId)
            continue;
        FakeSource& s = it->second;
        settle(s);
        *out = {s.state == AL_PLAYING, s.looping, s.gain, s.pitch, s.offset};
        return true;
    }
    return false;
}

void holdPlaying(bool hold) {
    recorder().hold = hold;
}

// Ends looping sources as well, unlike settle(); paused ones stay paused, and no event is
// recorded.
void finishPlaying() {
    for (auto& [name, s] : recorder().sources)
        if (s.state == AL_PLAYING) {
            s.state = AL_STOPPED;
            s.offset = 0;
        }
}

void failNext(Call call, int after) {
    recorder().failing[call] = after;
}

} // namespace recording_mixer

// ---- the OpenAL functions the module calls ----

using namespace recording_mixer;

// The module's references are bound by name at load time, which needs unmangled C names that are
// visible outside the executable.
#define RECORDING_MIXER_EXPORT extern "C" __attribute__((visibility("default")))

RECORDING_MIXER_EXPORT ALCdevice* alcOpenDevice(const ALCchar*) {
    // Checked before anything is counted, so a refused device leaves no event.
    if (failing(Call::openDevice))
        return nullptr;
    ++recorder().openDevices;
    recorder().events.push_back({Kind::openDevice, 0, 0});
    return reinterpret_cast<ALCdevice*>(&recorder().device);
}

RECORDING_MIXER_EXPORT ALCboolean alcCloseDevice(ALCdevice*) {
    --recorder().openDevices;
    recorder().events.push_back({Kind::closeDevice, 0, 0});
    return ALC_TRUE;
}

RECORDING_MIXER_EXPORT ALCcontext* alcCreateContext(ALCdevice*, const ALCint*) {
    if (failing(Call::createContext))
        return nullptr;
    return reinterpret_cast<ALCcontext*>(&recorder().context);
}

RECORDING_MIXER_EXPORT ALCboolean alcMakeContextCurrent(ALCcontext*) {
    return ALC_TRUE;
}

RECORDING_MIXER_EXPORT void alcDestroyContext(ALCcontext*) {}

// No extensions: a loopback device is never there.
RECORDING_MIXER_EXPORT void* alcGetProcAddress(ALCdevice*, const ALCchar*) {
    return nullptr;
}

RECORDING_MIXER_EXPORT ALenum alGetError() {
    ALenum error = recorder().error;
    recorder().error = AL_NO_ERROR;
    return error;
}

RECORDING_MIXER_EXPORT void alGenBuffers(ALsizei n, ALuint* names) {
    if (failing(Call::genBuffers)) {
        setError(AL_OUT_OF_MEMORY);
        return;
    }
    for (ALsizei i = 0; i < n; ++i) {
        names[i] = recorder().nextName++;
        recorder().buffers[names[i]] = {};
    }
}

RECORDING_MIXER_EXPORT void alDeleteBuffers(ALsizei n, const ALuint* names) {
    for (ALsizei i = 0; i < n; ++i) {
        // Must come before the erase, because record() reads the wave from the buffer that is
        // about to go.
        record(Kind::release, names[i]);
        if (recorder().buffers.erase(names[i]) == 0)
            setError(AL_INVALID_NAME);
    }
}

RECORDING_MIXER_EXPORT void alBufferData(ALuint name, ALenum, const ALvoid* data, ALsizei size,
                                         ALsizei) {
    auto found = recorder().buffers.find(name);
    // failing() stands first so that the countdown also moves for a call that would be refused
    // anyway. A refused fill records nothing and keeps the buffer's earlier wave.
    if (failing(Call::bufferData) || found == recorder().buffers.end() || size <= 0) {
        setError(AL_INVALID_VALUE);
        return;
    }
    found->second.wave =
        waveOfSamples(static_cast<const uint8_t*>(data), static_cast<size_t>(size));
    record(Kind::load, name);
}

RECORDING_MIXER_EXPORT void alGenSources(ALsizei n, ALuint* names) {
    if (failing(Call::genSources)) {
        setError(AL_OUT_OF_MEMORY);
        return;
    }
    for (ALsizei i = 0; i < n; ++i) {
        names[i] = recorder().nextName++;
        recorder().sources[names[i]] = {};
    }
}

RECORDING_MIXER_EXPORT void alDeleteSources(ALsizei n, const ALuint* names) {
    for (ALsizei i = 0; i < n; ++i)
        if (recorder().sources.erase(names[i]) == 0)
            setError(AL_INVALID_NAME);
}

RECORDING_MIXER_EXPORT void alSourcei(ALuint name, ALenum parameter, ALint value) {
    FakeSource* s = source(name);
    if (s == nullptr)
        return;
    // Other parameters are accepted and ignored, without an error.
    if (parameter == AL_BUFFER)
        s->buffer = static_cast<ALuint>(value);
    else if (parameter == AL_LOOPING)
        s->looping = value == AL_TRUE;
    else if (parameter == AL_BYTE_OFFSET)
        s->offset = value;
}

RECORDING_MIXER_EXPORT void alSourcef(ALuint name, ALenum parameter, ALfloat value) {
    FakeSource* s = source(name);
    if (s == nullptr)
        return;
    // The parameter is tested first, so setting the pitch does not use up an injected gain
    // failure.
    if (parameter == AL_GAIN && failing(Call::gain))
        setError(AL_INVALID_VALUE);
    else if (parameter == AL_GAIN)
        s->gain = value;
    else if (parameter == AL_PITCH)
        s->pitch = value;
}

RECORDING_MIXER_EXPORT void alSource3f(ALuint name, ALenum, ALfloat, ALfloat, ALfloat) {
    // Looked up only for the error an unknown name raises; the values are dropped.
    source(name);
}

RECORDING_MIXER_EXPORT void alGetSourcei(ALuint name, ALenum parameter, ALint* value) {
    FakeSource* s = source(name);
    if (s == nullptr)
        return;
    if (failing(Call::getSource)) {
        setError(AL_INVALID_OPERATION);
        return;
    }
    // Done before any value is read, so that state and offset agree: a sound that has ended
    // reports AL_STOPPED and offset 0.
    settle(*s);
    if (parameter == AL_SOURCE_STATE)
        *value = s->state;
    else if (parameter == AL_LOOPING)
        *value = s->looping ? AL_TRUE : AL_FALSE;
    else if (parameter == AL_BYTE_OFFSET)
        *value = s->offset;
}

RECORDING_MIXER_EXPORT void alSourcePlay(ALuint name) {
    FakeSource* s = source(name);
    if (s == nullptr)
        return;
    if (failing(Call::play)) {
        setError(AL_INVALID_OPERATION);
        return;
    }
    // The source stays in this state until a query settles it or the sound is paused or finished.
    s->state = AL_PLAYING;
    record(Kind::play, s->buffer);
}

RECORDING_MIXER_EXPORT void alSourcePause(ALuint name) {
    FakeSource* s = source(name);
    if (s == nullptr)
        return;
    if (s->state == AL_PLAYING)
        s->state = AL_PAUSED;
    // Recorded as a stop whether or not the source was playing.
    record(Kind::stop, s->buffer);
}

#endif
