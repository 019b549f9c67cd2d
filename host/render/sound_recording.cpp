/*
 * Hands recorded samples over to a caller, or builds a RIFF wave file in memory from those still
 * held and writes it in one call.
 */
#include "host/render/sound_recording.h"

#include "host/core/whole_file.h"

namespace host {

namespace {

void put16(std::string& out, uint16_t v) {
    // Low byte first, whatever the machine's own order: 22050 (0x5622) goes out as 22 56.
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

} // namespace

void SoundRecording::take(std::vector<int16_t>& out) {
    out.insert(out.end(), samples_.begin(), samples_.end());
    // Counted before the clear, so renderedCount() stays the same and renderTo doesn't render the
    // taken time again.
    taken_ += samples_.size();
    samples_.clear();
}

bool SoundRecording::write(const std::string& path, std::string& error) const {
    constexpr uint16_t formatPcm = 1, channels = 1, bits = 16;
    constexpr uint16_t blockAlign = channels * bits / 8;
    uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * blockAlign);
    std::string file;
    file.reserve(44 + dataBytes);
    file += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    put32(file, 36 + dataBytes);
    file += "WAVEfmt ";
    put32(file, 16);
    put16(file, formatPcm);
    put16(file, channels);
    put32(file, rate);
    put32(file, rate * blockAlign);
    put16(file, blockAlign);
    put16(file, bits);
    file += "data";
    put32(file, dataBytes);
    for (int16_t s : samples_)
        put16(file, static_cast<uint16_t>(s));
    return writeWholeFile(path, file, error);
}

} // namespace host
