// The simulator variables the module reads, one row each in model/tokens.def: the gauges name
// them by the Token constants, and the reference host takes their names, units, meanings and
// which of them the host delivers as 32-bit integers from the table of rows. Engine-2 rows are
// the ids the engine remapping derives from an engine-1 id at install.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/vocabulary.h"

enum Token : int32_t {
#define KESTOVAR_TOKEN(constant, id, name, unit, type, meaning) constant = id,
#include "model/tokens.def"
#undef KESTOVAR_TOKEN
};

// How the host delivers the value: a double, or a 32-bit integer in its first four bytes.
enum ValueType : uint8_t { valueDouble, valueInteger };

struct TokenRow {
    Token id;
    const char* name;
    const char* unit;
    ValueType type;
    const char* meaning;
};

// In id order.
inline constexpr TokenRow tokenTable[] = {
#define KESTOVAR_TOKEN(constant, id, name, unit, type, meaning)                                    \
    {constant, name, unit, type, meaning},
#include "model/tokens.def"
#undef KESTOVAR_TOKEN
};

// The row of a token id, or nullptr for an id the module never reads.
constexpr const TokenRow* tokenRow(int32_t id) {
    return rowOfId(tokenTable, id);
}

// The row of a token's name ("airspeed"), or nullptr.
constexpr const TokenRow* tokenRow(std::string_view name) {
    return rowOfName(tokenTable, name);
}

constexpr bool isIntegerToken(int32_t id) {
    const TokenRow* row = tokenRow(id);
    return row != nullptr && row->type == valueInteger;
}
