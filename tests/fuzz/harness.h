// The host side of the fuzz targets: the built module loaded once, the gauges placed on a fresh
// simulator for every input, and the checks that must hold after every input. A check that fails
// prints what it saw and aborts, so that libFuzzer keeps the input and a replay fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/core/host.h"

namespace fuzz {

// Reads an input front to back; past its end every read gives zeroes.
class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t byte();
    uint16_t u16();
    uint32_t u32();
    // Any bit pattern: NaNs, infinities and denormals included.
    double f64();
    // The rest of the input as text.
    std::string rest();

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The module under test, loaded once per process.
host::Module& module();
// The gauge by its place in the catalogue, taken modulo the catalogue's size.
GaugeHeader& gaugeAt(uint32_t index);
// Loads the module and finds every gauge's areas, once.
void prepare();
// The centre of every mouse area of the gauge, in gauge pixels.
const std::vector<std::pair<int32_t, int32_t>>& areaCentres(host::Placement& placement);

// The token ids the module reads, and those the engine remapping derives from them.
extern const std::vector<int32_t> moduleTokens;
// The mouse flag words a host reports, one event kind each or several together.
extern const std::vector<uint32_t> mouseFlagWords;

// Every key event sent so far is one the module sends, with a value one of the placed gauges
// sends it with; every window call is the empty toggle's 0.
void checkSent(const host::Sim& sim, const std::vector<std::string>& gauges, const char* where);
// Nothing of the sound mixer is open: to be called after the last kill.
void checkNothingOpen(const char* where);

[[noreturn]] void fail(const char* where, const std::string& what);

} // namespace fuzz
