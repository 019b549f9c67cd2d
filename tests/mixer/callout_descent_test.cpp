// The sound of a flight as gaugehost records it (rendered frame by frame from OpenAL Soft's
// loopback device): clicks land on their frames' samples, and the radio altimeter's call-outs of
// a scripted descent match the module's own call-out waves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/core/frame_rate.h"
#include "resources/wave_manifest.h"
#include "tests/support.h"

#if !defined(_WIN32)
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A RIFF chunk's bytes inside a RIFF WAVE file; empty if absent.
std::vector<uint8_t> chunk(const std::vector<uint8_t>& file, const char* id) {
    for (size_t at = 12; at + 8 <= file.size();) {
        uint32_t size;
        std::memcpy(&size, &file[at + 4], 4);
        size_t end = at + 8 + size;
        if (end > file.size())
            end = file.size();
        if (std::memcmp(&file[at], id, 4) == 0)
            return std::vector<uint8_t>(file.begin() + at + 8, file.begin() + end);
        at = at + 8 + size + (size & 1);
    }
    return {};
}

// Mono samples centred on 0.
struct Recording {
    double rate = 0;
    int bits = 0;
    std::vector<float> samples;
};

// A plain mono PCM wave file (format tag 1 and a 16-byte format chunk, as every reader opens):
// gaugehost's recording at 16 bits, the module's waves at 8 or 16. Anything else reads as empty.
Recording parseWave(const std::vector<uint8_t>& file) {
    Recording r;
    std::vector<uint8_t> fmt = chunk(file, "fmt "), data = chunk(file, "data");
    if (fmt.size() != 16)
        return r;
    uint16_t tag, channels, bits;
    uint32_t rate;
    std::memcpy(&tag, &fmt[0], 2);
    std::memcpy(&channels, &fmt[2], 2);
    std::memcpy(&rate, &fmt[4], 4);
    std::memcpy(&bits, &fmt[14], 2);
    if (tag != 1 || channels != 1 || (bits != 8 && bits != 16))
        return r;
    r.rate = rate;
    r.bits = bits;
    for (size_t at = 0; at + bits / 8 <= data.size(); at += bits / 8) {
        int16_t s = data[at];
        if (bits == 16)
            std::memcpy(&s, &data[at], 2);
        r.samples.push_back(bits == 16 ? s / 32768.0f : (s - 128) / 128.0f);
    }
    return r;
}

Recording readRecording(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return parseWave(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>()));
}

Recording moduleWave(int32_t id) {
    return parseWave(testing_support::module().resource("WAVE", id));
}

// The normalised correlation of the wave with the recording from the given sample on.
double matchAt(const Recording& r, const Recording& wave, size_t start) {
    double dot = 0, energy = 0, waveEnergy = 0;
    for (size_t k = 0; k < wave.samples.size(); ++k) {
        size_t at = start + static_cast<size_t>(std::lround(k * r.rate / wave.rate));
        float s = at < r.samples.size() ? r.samples[at] : 0.0f;
        dot += wave.samples[k] * s;
        energy += s * s;
        waveEnergy += wave.samples[k] * wave.samples[k];
    }
    return energy > 0 && waveEnergy > 0 ? dot / std::sqrt(energy * waveEnergy) : 0;
}

// The best match for starts within [from, to] seconds: a search in steps of one wave sample,
// then every output sample around the best of them.
double bestMatch(const Recording& r, const Recording& wave, double from, double to) {
    size_t step = std::max<size_t>(1, static_cast<size_t>(r.rate / wave.rate));
    size_t first = static_cast<size_t>(std::max(0.0, from * r.rate));
    size_t last = static_cast<size_t>(to * r.rate);
    double best = 0;
    size_t bestStart = first;
    for (size_t start = first; start <= last; start += step) {
        double m = matchAt(r, wave, start);
        if (m > best) {
            best = m;
            bestStart = start;
        }
    }
    for (size_t start = bestStart > step ? bestStart - step : 0; start <= bestStart + step; ++start)
        best = std::max(best, matchAt(r, wave, start));
    return best;
}

// The first time in [from, to) seconds at which the recording is audible; -1 if none.
double onsetAfter(const Recording& r, double from, double to = 1e9) {
    double last = std::min(to * r.rate, static_cast<double>(r.samples.size()));
    size_t end = static_cast<size_t>(last);
    for (size_t i = static_cast<size_t>(from * r.rate); i < end; ++i)
        if (std::fabs(r.samples[i]) > 0.01f)
            return i / r.rate;
    return -1;
}

std::vector<uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// Flies a one-window panel with the sound recorded.
class RecordedFlight : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("kestovar_flight_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The gauge lines of the panel's one window, then the scenario; the recording's file.
    fs::path fly(const std::string& gauges, const std::string& scenario) {
        std::ofstream(dir / "panel.cfg")
            << "[Window Titles]\nWindow00=Main panel\n\n[Window00]\nsize_mm=400,200\n"
               "ident=MAIN_PANEL\nvisible=1\n"
            << gauges;
        std::ofstream(dir / "flight.txt") << scenario;
        const char* module = std::getenv("KESTOVAR_MODULE");
        // gaugehost gets OpenAL Soft's own settings, not the ones this suite sets for itself.
        std::string command = "env -u ALSOFT_CONF -u ALSOFT_DRIVERS " +
                              std::string(GAUGEHOST_PATH) + " run " + (dir / "panel.cfg").string() +
                              " " + (dir / "flight.txt").string() + " --module " +
                              (module != nullptr ? module : "./" KESTOVAR_MODULE_NAME) + " --out " +
                              (dir / "out").string() + " --sound --quiet >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return dir / "out" / "sound.wav";
    }
};

// The mix is rendered frame by frame, so a click made before a frame sounds from that frame's
// first sample on, behind the mixer's own latency (the same few samples every time), whatever
// the machine's load; flown again, the flight records the same bytes.
TEST_F(RecordedFlight, ClicksSoundFromTheirFramesFirstSample) {
    const std::string gauges = "gauge00=Kestovar!Panel_Lights_Switch, 0, 0, 50, 50\n";
    const std::string scenario = "0.52 click Panel_Lights_Switch 25 25\n"
                                 "1.03 click Panel_Lights_Switch 25 25\n"
                                 "1.51 click Panel_Lights_Switch 25 25\n"
                                 "2 end\n";
    fs::path file = fly(gauges, scenario);
    std::vector<uint8_t> first = bytesOf(file);
    Recording r = parseWave(first);
    ASSERT_EQ(r.rate, 22050) << "no 16-bit mono recording";
    ASSERT_EQ(r.bits, 16);
    EXPECT_NEAR(r.samples.size() / r.rate, 2.0, 0.1);
    Recording click = moduleWave(10);
    ASSERT_FALSE(click.samples.empty());
    constexpr size_t latencyMax = 64;
    std::vector<size_t> lags;
    for (int frame : {9, 19, 27}) { // the frames nearest 0.52, 1.03 and 1.51 s
        size_t at = static_cast<size_t>(std::lround(frame * r.rate / host::framesPerSecond));
        EXPECT_LT(onsetAfter(r, (at - 200) / r.rate, at / r.rate), 0) << "before frame " << frame;
        size_t lag = 0;
        double best = 0;
        for (size_t l = 0; l < latencyMax; ++l)
            if (double m = matchAt(r, click, at + l); m > best)
                best = m, lag = l;
        EXPECT_GT(best, 0.999) << "frame " << frame;
        lags.push_back(lag);
    }
    EXPECT_EQ(lags, std::vector<size_t>(3, lags[0]));
    EXPECT_EQ(bytesOf(fly(gauges, scenario)), first);
}

// The radio altimeter and its switch.
class CallOutDescent : public RecordedFlight {
  protected:
    Recording fly(const std::string& scenario) {
        return readRecording(
            RecordedFlight::fly("gauge00=Kestovar!Radio_Altimeter, 0, 0, 186, 186, s1\n"
                                "gauge01=Kestovar!Radio_Alt_Switch, 200, 0, 60, 60\n",
                                scenario));
    }
};

// Switched on at 520 ft descending at 1500 ft/min (token 65: -7.62 m/s times 256): 500 ft is
// passed at about 0.9 s, and only the 500-ft call-out plays.
TEST_F(CallOutDescent, ThroughFiveHundredFeetPlaysItsCallOut) {
    Recording r = fly("0 set 755 28\n"
                      "0 set 614 158.5\n"
                      "0 set 65 -1950.7\n"
                      "0 click Radio_Alt_Switch 45 45\n"
                      "0.1 ramp 614 137.2 2.8\n"
                      "3 end\n");
    ASSERT_GT(r.rate, 0) << "no recording";
    // The switch's click comes first and is over within a tenth of a second.
    double onset = onsetAfter(r, 0.3);
    ASSERT_GT(onset, 0.7) << "nothing audible after the click";
    EXPECT_LT(onset, 1.2);
    // Matched where it starts (the recordings open with some 40 ms of near silence); the
    // neighbouring call-outs do not match there.
    EXPECT_GT(bestMatch(r, moduleWave(waveCallOut500), onset - 0.1, onset + 0.01), 0.9);
    for (int32_t other : {waveCallOut1000, waveCallOut400, waveCallOutMinimums})
        EXPECT_LT(bestMatch(r, moduleWave(other), onset - 0.1, onset + 0.01), 0.7) << other;
    EXPECT_LT(onsetAfter(r, onset + 1.0), 0) << "one call-out only";
}

// The whole approach: from 2600 ft to the ground at 1500 ft/min (104 s in real time) with the
// decision height at 150 ft. Each call-out is found where the descent passes its height, in
// height order, and the long stretches between them stay silent.
TEST_F(CallOutDescent, FullDescentPlaysEveryCallOutInOrder) {
    Recording r = fly("0 set 755 28\n"
                      "0 set 615 45.72\n"
                      "0 set 614 792.48\n"
                      "0 set 65 -1950.7\n"
                      "0 click Radio_Alt_Switch 45 45\n"
                      "0.1 ramp 614 0 104\n"
                      "104.2 set 65 0\n"
                      "106 end\n");
    ASSERT_GT(r.rate, 0) << "no recording";
    struct CallOut {
        double feet;
        int32_t wave;
    } callOuts[] = {{2500, waveCallOut2500},    {1000, waveCallOut1000}, {500, waveCallOut500},
                    {400, waveCallOut400},      {300, waveCallOut300},   {200, waveCallOut200},
                    {150, waveCallOutMinimums}, {100, waveCallOut100},   {50, waveCallOut50},
                    {40, waveCallOut40},        {30, waveCallOut30},     {20, waveCallOut20},
                    {10, waveCallOut10}};
    auto passing = [](double feet) { return 0.1 + (2600 - feet) / 25; };
    for (const CallOut& c : callOuts) {
        double t = passing(c.feet);
        // Below 50 ft the call-outs come 0.4 s apart and the tail of one still sounds under
        // the next, so they match a little less (the neighbouring waves stay below 0.7).
        double enough = c.feet < 50 ? 0.72 : 0.8;
        EXPECT_GT(bestMatch(r, moduleWave(c.wave), t - 0.15, t + 0.25), enough)
            << c.wave << " near " << t << " s";
    }
    EXPECT_LT(onsetAfter(r, 0.3, passing(2500) - 0.2), 0) << "before 2500 ft";
    EXPECT_LT(onsetAfter(r, passing(2500) + 1.3, passing(1000) - 0.2), 0) << "2500 to 1000 ft";
    EXPECT_LT(onsetAfter(r, passing(1000) + 1.0, passing(500) - 0.2), 0) << "1000 to 500 ft";
    EXPECT_LT(onsetAfter(r, passing(0) + 1.0), 0) << "on the ground";
}

} // namespace

#endif
