// The commands that nobody listens to open no sound device: on a machine whose default output
// takes samples as fast as they come (a null device) an open one would keep a mixer thread
// spinning a core. Here OpenAL Soft's only output is its wave writer and ALSA's default output a
// file: a device opened by either leaves its file behind.
#if defined(GAUGEHOST_PATH)

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support.h"

namespace {

namespace fs = std::filesystem;

// The loudest sample of a 16-bit mono PCM wave file with the plain 44-byte header.
int loudest(const fs::path& wave) {
    std::ifstream in(wave, std::ios::binary);
    in.seekg(44);
    int most = 0;
    char pair[2];
    while (in.read(pair, 2))
        most = std::max(most, std::abs(int(int16_t(uint8_t(pair[0]) | uint8_t(pair[1]) << 8))));
    return most;
}

} // namespace

TEST(SoundDevices, CommandsNobodyListensToOpenNone) {
    fs::path dir =
        fs::path(::testing::TempDir()) / ("kestovar_devices_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path openal = dir / "openal.wav", alsa = dir / "alsa.raw";
    std::ofstream(dir / "alsoft.conf")
        << "[general]\ndrivers = wave\n[wave]\nfile = " << openal.string() << "\n";
    std::ofstream(dir / "asound.conf") << "pcm.!default { type file slave.pcm { type null } file \""
                                       << alsa.string() << "\" format \"raw\" }\n";
    // A flight that clicks the landing-lights switch, which plays its click.
    std::ofstream(dir / "switch.cfg")
        << "[Window00]\nsize_mm=100,100\ngauge00=Kestovar!Landing_Lights_Switch, 0, 0\n";
    std::ofstream(dir / "flight.txt")
        << "0.2 click Landing_Lights_Switch 20 30\n0.5 snapshot switch\n1 end\n";
    const std::string environment =
        "ALSOFT_DRIVERS=wave ALSOFT_CONF=" + (dir / "alsoft.conf").string() +
        " ALSA_CONFIG_PATH=" + (dir / "asound.conf").string();
    const std::string module = fs::absolute(KESTOVAR_MODULE_NAME).string();
    const std::string flight = (dir / "switch.cfg").string() + " " + (dir / "flight.txt").string() +
                               " --module " + module + " --quiet --out " + (dir / "out").string();
    const std::string commands[] = {
        "list " + module,
        "show " + module + " Landing_Lights_Switch --click 20,30",
        "render " + module + " Landing_Lights_Switch " + (dir / "switch.png").string(),
        "doc " + module + " " + (dir / "docs").string(),
        "run " + flight,
        // Recorded from the loopback device, not played.
        "run " + flight + " --sound",
    };
    for (const std::string& command : commands) {
        std::string line = environment + " " GAUGEHOST_PATH " " + command + " >" +
                           (dir / "out.txt").string() + " 2>&1";
        EXPECT_EQ(std::system(line.c_str()), 0) << command;
        EXPECT_FALSE(fs::exists(openal)) << command << " opened an OpenAL Soft device";
        EXPECT_FALSE(fs::exists(alsa)) << command << " opened an ALSA device";
        fs::remove(openal);
        fs::remove(alsa);
    }
    EXPECT_GT(loudest(dir / "out" / "sound.wav"), 1000) << "the recorded flight holds the click";
    fs::remove_all(dir);
}

#endif
