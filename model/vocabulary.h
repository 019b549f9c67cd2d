// Look-ups in the vocabularies' tables of rows (tokens, key events): by id or by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The row of a table whose id is id, or nullptr.
template <class Row, std::size_t N>
constexpr const Row* rowOfId(const Row (&table)[N], int32_t id) {
    for (const Row& row : table)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The row of a table whose name is name, or nullptr.
template <class Row, std::size_t N>
constexpr const Row* rowOfName(const Row (&table)[N], std::string_view name) {
    for (const Row& row : table)
        if (row.name == name)
            return &row;
    return nullptr;
}
