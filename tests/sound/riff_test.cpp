// The RIFF walk over wave bytes, and the facts of every wave the module carries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/posix/riff.h"
#include "resources/wave_manifest.h"
#include "tests/recording_mixer.h"
#include "tests/support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the value with its low byte first, as RIFF stores numbers: 22050 is 0x5622 and becomes
// 22 56 00 00 in hex.
void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Builds one chunk: four id characters, the size, the data and a zero byte if the data length is
// odd. The size field does not count that byte, so the five bytes of samples declare 5 and take 14
// in all. A declared value other than UINT32_MAX replaces the true size, which is how the tests
// make a chunk lie about its length.
Bytes chunk(const char* id, const Bytes& data, uint32_t declared = UINT32_MAX) {
    Bytes b(id, id + 4);
    put32(b, declared == UINT32_MAX ? static_cast<uint32_t>(data.size()) : declared);
    b.insert(b.end(), data.begin(), data.end());
    if (data.size() % 2 != 0)
        b.push_back(0);
    return b;
}

// The 16 bytes of a PCM format, with tag 1 in front. Two channels of 16 bits at 22050 give 88200
// bytes a second and a block of 4. Channels, block size and bits are written as a low byte and a
// zero, so they must stay below 256.
Bytes pcmFormat(uint16_t channels = 1, uint32_t rate = 11025, uint16_t bits = 8) {
    Bytes b = {1, 0, static_cast<uint8_t>(channels), 0};
    put32(b, rate);
    put32(b, rate * channels * bits / 8);
    b.push_back(static_cast<uint8_t>(channels * bits / 8));
    b.push_back(0);
    b.push_back(static_cast<uint8_t>(bits));
    b.push_back(0);
    return b;
}

// The form type is part of the body, so the outer size counts its four characters as well as the
// chunks.
Bytes riff(const char* form, std::initializer_list<Bytes> chunks) {
    Bytes body(form, form + 4);
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    return chunk("RIFF", body);
}

// An odd number of bytes on purpose, so that a data chunk made from it carries a pad byte that
// must not be counted as a sample.
const Bytes samples = {1, 2, 3, 4, 5};

// The result of one walk. The samples pointer leads into the walked bytes, so those must outlive
// it.
struct Walked {
    bool ok;
    platform::WaveFormat format;
    const uint8_t* samples;
    uint32_t sampleBytes;
};

Walked walk(const Bytes& b, size_t size) {
    Walked w = {};
    w.ok = platform::walkWave(b.data(), static_cast<uint32_t>(size), &w.format, &w.samples,
                              &w.sampleBytes);
    return w;
}
Walked walk(const Bytes& b) {
    return walk(b, b.size());
}

// The odd JUNK chunk comes before the format: a walk that forgot its pad byte would look for the
// next chunk one byte too early.
TEST(RiffWalk, FindsFormatAndSamplesPastOtherChunks) {
    Bytes odd = {9, 9, 9}; // padded to even
    Bytes wave = riff("WAVE", {chunk("JUNK", odd), chunk("fmt ", pcmFormat(2, 22050, 16)),
                               chunk("fact", {0, 0, 0, 0}), chunk("data", samples),
                               chunk("LIST", {'I', 'N', 'F', 'O'})});
    Walked w = walk(wave);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.format.formatTag, 1);
    EXPECT_EQ(w.format.channels, 2);
    EXPECT_EQ(w.format.samplesPerSecond, 22050u);
    EXPECT_EQ(w.format.averageBytesPerSecond, 88200u);
    EXPECT_EQ(w.format.blockAlign, 4);
    EXPECT_EQ(w.format.bitsPerSample, 16);
    EXPECT_EQ(w.sampleBytes, samples.size());
    EXPECT_EQ(Bytes(w.samples, w.samples + w.sampleBytes), samples);

    // A RIFF of another form first is passed over.
    Bytes two = riff("AVI ", {chunk("data", samples)});
    two.insert(two.end(), wave.begin(), wave.end());
    EXPECT_TRUE(walk(two).ok);
}

TEST(RiffWalk, MalformedWavesFail) {
    Bytes fmt = chunk("fmt ", pcmFormat());
    Bytes data = chunk("data", samples);
    Bytes shortFormat = pcmFormat();
    // Cuts off the last two bytes, which hold the bits per sample.
    shortFormat.resize(14);
    // The sizes near 4 GiB would wrap in 32-bit arithmetic. 0xfffffffe plus the 8 bytes of a chunk
    // header comes to 6, so a walk that added them that way would land on a small offset and carry
    // on instead of failing.
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", chunk("RIFX", {'W', 'A', 'V', 'E'})},
        {"another form", riff("AVI ", {fmt, data})},
        {"no form type", chunk("RIFF", {'W', 'A'})},
        {"no format", riff("WAVE", {data})},
        {"short format", riff("WAVE", {chunk("fmt ", shortFormat), data})},
        {"no data", riff("WAVE", {fmt})},
        {"data before format", riff("WAVE", {data, fmt})},
        {"data longer than the file", riff("WAVE", {fmt, chunk("data", samples, 1000)})},
        {"data of 4 GiB", riff("WAVE", {fmt, chunk("data", samples, 0xfffffffd)})},
        {"format of 4 GiB", riff("WAVE", {chunk("fmt ", pcmFormat(), 0xfffffff0), data})},
        {"chunk of 4 GiB in the way", riff("WAVE", {fmt, chunk("JUNK", {}, 0xfffffffe), data})},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(walk(c.bytes).ok) << c.what;
    // Null bytes are refused whatever length is given, and before any of the null outputs is
    // written.
    EXPECT_FALSE(platform::walkWave(nullptr, 100, nullptr, nullptr, nullptr));
}

// Every truncation of a real wave fails, and none reads past the bytes given: each is walked
// from a buffer of exactly its length (the sanitizer build checks the reads).
TEST(RiffWalk, EveryTruncationOfARealWaveFails) {
    for (uint16_t id : {waveSwitchClick, waveKnobClick}) {
        Bytes full = testing_support::module().resource("WAVE", id);
        ASSERT_FALSE(full.empty());
        Walked whole = walk(full);
        ASSERT_TRUE(whole.ok);
        // The offset just past the last sample. Only shorter cuts must fail, since a cut that
        // merely loses a chunk after the samples still leaves a whole wave.
        size_t dataEnd = static_cast<size_t>(whole.samples - full.data()) + whole.sampleBytes;
        for (size_t n = 0; n < dataEnd; ++n) {
            Bytes cut(full.begin(), full.begin() + static_cast<long>(n));
            // Asks for the spare capacity to be dropped, so that a read past the cut also leaves
            // the allocation.
            cut.shrink_to_fit();
            ASSERT_FALSE(walk(cut).ok) << id << " cut to " << n;
        }
    }
}

// The format and length of every wave resource the module carries.
struct WaveFacts {
    uint16_t id;
    uint32_t sampleRate;
    uint16_t bitsPerSample;
    uint16_t channels;
    uint32_t sampleBytes;
};
// Expected values kept by hand. The test below loops over this table and not over waveManifest, so
// a wave added to the module is checked only once it has a row here.
constexpr WaveFacts waveFacts[] = {
    {waveSwitchClick, 22050, 16, 1, 3828},    {waveKnobClick, 22050, 16, 1, 6014},
    {waveCallOut2500, 11025, 8, 1, 11322},    {waveCallOut1000, 11025, 8, 1, 8936},
    {waveCallOut500, 11025, 8, 1, 9760},      {waveCallOut400, 11025, 8, 1, 8820},
    {waveCallOut300, 11025, 8, 1, 8756},      {waveCallOut200, 11025, 8, 1, 8007},
    {waveCallOut100, 11025, 8, 1, 8992},      {waveCallOut50, 11025, 8, 1, 5054},
    {waveCallOut40, 11025, 8, 1, 5007},       {waveCallOut30, 11025, 8, 1, 4652},
    {waveCallOut20, 11025, 8, 1, 5617},       {waveCallOut10, 11025, 8, 1, 3991},
    {waveCallOutMinimums, 11025, 8, 1, 6512},
};

TEST(WaveResources, FactsOfEveryWave) {
    for (const WaveFacts& f : waveFacts) {
        Bytes bytes = testing_support::module().resource("WAVE", f.id);
        Walked w = walk(bytes);
        // Stops here on a failed walk, because the checks below read through the samples pointer.
        ASSERT_TRUE(w.ok) << f.id;
        // A 16-byte format chunk right after the form type, then the data chunk.
        EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "fmt ") << f.id;
        // The low byte of the format chunk's size. With the chunk starting at 12 and its content
        // at 20, a size of 16 puts the data chunk at 36 and the samples at 44.
        EXPECT_EQ(bytes[16], 16) << f.id;
        EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data") << f.id;
        EXPECT_EQ(w.format.formatTag, 1) << f.id;
        EXPECT_EQ(w.format.channels, f.channels) << f.id;
        EXPECT_EQ(w.format.samplesPerSecond, f.sampleRate) << f.id;
        EXPECT_EQ(w.format.bitsPerSample, f.bitsPerSample) << f.id;
        EXPECT_EQ(w.format.blockAlign, f.channels * f.bitsPerSample / 8) << f.id;
        EXPECT_EQ(w.format.averageBytesPerSecond, f.sampleRate * w.format.blockAlign) << f.id;
        EXPECT_EQ(w.sampleBytes, f.sampleBytes) << f.id;
        if (f.bitsPerSample == 8) {
            EXPECT_GE(f.sampleBytes, 3273u) << f.id;
            EXPECT_LE(f.sampleBytes, 11322u) << f.id;
        }
        // Not silent.
        uint8_t silence = f.bitsPerSample == 8 ? 0x80 : 0;
        size_t loud = 0;
        // Counts bytes, not samples. More than a quarter must differ from silence, so over 957 of
        // the switch click's 3828.
        for (uint32_t i = 0; i < w.sampleBytes; ++i)
            loud += w.samples[i] != silence;
        EXPECT_GT(loud, w.sampleBytes / 4) << f.id;
    }
    // The knob click carries a list chunk after its samples.
    Bytes knob = testing_support::module().resource("WAVE", waveKnobClick);
    // The samples start at 44 and 6014 is even, so there is no pad byte and the next chunk begins
    // right at 6058.
    EXPECT_EQ(std::string(knob.begin() + 44 + 6014, knob.begin() + 48 + 6014), "LIST");
    // An id the module lacks gives empty bytes. The layer test relies on 11 being such an id.
    EXPECT_TRUE(testing_support::module().resource("WAVE", 11).empty());
}

} // namespace
