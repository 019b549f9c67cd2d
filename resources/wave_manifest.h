// Every wave resource the gauges play (one row each in resources/waves.def): id, kind and what
// it sounds like. Read by the gauges, the artwork generator (a native build tool) and the tests,
// so it depends on nothing but the standard library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "resources/find_by_id.h"

enum class WaveKind : uint8_t {
    click,  // a switch or knob click, synthesised
    spoken, // a height call-out
};

struct WaveEntry {
    uint16_t id;
    WaveKind kind;
    const char* text; // what a call-out says, what a click is
};

enum WaveId : uint16_t {
#define KESTOVAR_WAVE(constant, id, kind, text) constant = id,
#include "resources/waves.def"
#undef KESTOVAR_WAVE
};

// In ascending id order.
inline constexpr WaveEntry waveManifest[] = {
#define KESTOVAR_WAVE(constant, id, kind, text) {constant, WaveKind::kind, text},
#include "resources/waves.def"
#undef KESTOVAR_WAVE
};

inline constexpr size_t waveCount = sizeof waveManifest / sizeof waveManifest[0];

constexpr const WaveEntry* findWave(int32_t id) {
    return findById(waveManifest, id);
}
