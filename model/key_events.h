// The simulator key events the module sends or names in its mouse areas, one row each in
// model/key_events.def: the gauges send them by these names and the reference host's model keeps
// one rule for each.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/vocabulary.h"

enum KeyEventId : int32_t {
#define KESTOVAR_KEY_EVENT(constant, id) constant = id,
#include "model/key_events.def"
#undef KESTOVAR_KEY_EVENT
};

struct KeyEventRow {
    KeyEventId id;
    const char* name; // the constant's name: "keyGearUp"
};

// Every event above, in id order.
inline constexpr KeyEventRow keyEventTable[] = {
#define KESTOVAR_KEY_EVENT(constant, id) {constant, #constant},
#include "model/key_events.def"
#undef KESTOVAR_KEY_EVENT
};

// The row of an event id, or nullptr for one the module neither sends nor names.
constexpr const KeyEventRow* keyEventRow(int32_t id) {
    return rowOfId(keyEventTable, id);
}

// The row of an event's name ("keyGearUp"), or nullptr.
constexpr const KeyEventRow* keyEventRow(std::string_view name) {
    return rowOfName(keyEventTable, name);
}
