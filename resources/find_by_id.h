// The lookup the resource manifests share: the row of a table with that id.
#pragma once

#include <cstddef>
#include <cstdint>

template <class Entry, size_t N>
constexpr const Entry* findById(const Entry (&table)[N], int32_t id) {
    for (const Entry& e : table)
        if (e.id == id)
            return &e;
    return nullptr;
}
