// Elements by their role, what they show, instead of by their place in the drawing order, so
// that adding an element moves no test and no picture state. Free of GoogleTest: the contact
// sheet's program finds the picture states' elements with it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "host/core/host.h"
#include "resources/bitmap_manifest.h"

// The nth (from 0, in draw order) of the placement's elements that show `bitmap`, or
// (Role::ofKind) of its elements of a kind; text strings show no bitmap.
struct Role {
    constexpr Role(int32_t bitmap, size_t nth = 0) : bitmap(bitmap), nth(nth) {}
    static constexpr Role ofKind(int32_t kind, size_t nth = 0) {
        Role role(0, nth);
        role.kind = kind;
        return role;
    }
    int32_t bitmap;
    size_t nth;
    int32_t kind = -1; // -1: by the bitmap alone
};

// The element's place in the drawing order, none if the placement has no such element.
inline std::optional<size_t> findRole(const host::Placement& p, Role role) {
    const std::vector<ElementHeader*>& elements = p.elements();
    for (size_t i = 0, nth = role.nth; i < elements.size(); ++i)
        if ((role.kind < 0 ? elements[i]->bitmapId == role.bitmap
                           : elements[i]->kind == role.kind) &&
            nth-- == 0)
            return i;
    return std::nullopt;
}

// "element showing bitmap 110 (compass card ring)", "element 2 (from 0) of kind string": for
// messages.
inline std::string describe(Role role) {
    std::string what = "element";
    if (role.nth > 0)
        what += " " + std::to_string(role.nth) + " (from 0)";
    if (role.kind >= 0)
        return what + " of kind " + host::kindName(role.kind);
    what += " showing bitmap " + std::to_string(role.bitmap);
    if (const BitmapEntry* entry = findBitmap(role.bitmap))
        what += std::string(" (") + entry->description + ")";
    return what;
}
