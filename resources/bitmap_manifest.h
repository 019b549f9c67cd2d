// Every bitmap resource the gauges name (one row each in resources/bitmaps.def): id, pixel size,
// role and the gauge that owns it. Read by the artwork generator (a native build tool) and by the
// tests, so it depends on nothing but the standard library.
//
// Drawing conventions the host and the artwork share:
// - Pure black (0,0,0) is transparent in elements with image flag 0x1; visible dark areas
//   are near-black.
// - A needle turned by a table is drawn pointing along +x from its pivot: the host turns that
//   axis to the row angle. A pointer turned by its value in degrees is drawn as it stands at 0.
// - A mask or a moving-image window is non-black where the image behind it shows.
// - A moving-image strip shifted by s pixels shows its rows (or columns) s to s + window.
#pragma once

#include <cstddef>
#include <cstdint>

#include "resources/find_by_id.h"

enum class BitmapRole : uint8_t {
    face,      // the gauge's background
    cover,     // bezel and glass over moving parts, transparent centre
    needle,    // turned by a table, drawn along +x from the pivot
    pointer,   // turned by its value in degrees, drawn at 0
    knob,      // a knob turned like a needle
    card,      // a sprite's image
    mask,      // a sprite's mask
    strip,     // a moving image's strip
    window,    // a moving image's window
    slider,    // a sliding part
    lampUnlit, // a lamp drawn dark, under its lit icon
    lampLit,   // a lamp's lit state
    lever,     // one position of a switch, lever or knob
    flag,      // a warning flag
    picture,   // toggle pictures, plates, figures
};

struct BitmapEntry {
    int32_t id;
    int16_t width;
    int16_t height;
    BitmapRole role;
    const char* owner; // the first gauge of the catalogue that shows it
    const char* description;
};

enum BitmapId : int32_t {
#define KESTOVAR_BITMAP(constant, id, width, height, role, owner, description) constant = id,
#include "resources/bitmaps.def"
#undef KESTOVAR_BITMAP
};

// In ascending id order.
inline constexpr BitmapEntry bitmapManifest[] = {
#define KESTOVAR_BITMAP(constant, id, width, height, role, owner, description)                     \
    {constant, width, height, BitmapRole::role, owner, description},
#include "resources/bitmaps.def"
#undef KESTOVAR_BITMAP
};

inline constexpr size_t bitmapCount = sizeof bitmapManifest / sizeof bitmapManifest[0];

constexpr const BitmapEntry* findBitmap(int32_t id) {
    return findById(bitmapManifest, id);
}
