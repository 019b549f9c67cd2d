// The cockpit pictures that run and fly write: at a scenario's snapshot steps, and on the
// snapshot key.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/core/cockpit.h"
#include "host/render/bitmap.h"

namespace host {

struct Picture {
    std::string file;
    bool night;
};
// NAME-day.png and NAME-night.png.
std::vector<Picture> dayAndNight(const std::filesystem::path& base);

// Writes each picture of the cockpit as it is now, in order; stops at the first that cannot be
// written (no panel window open, a picture too large, a folder that cannot be written to) with
// error saying why.
bool writeSnapshot(BitmapCache& bitmaps, Cockpit& cockpit, const std::vector<Picture>& pictures,
                   std::string& error);

// Warns on standard error of every bitmap the pictures left out, and every element.
void warnMissingBitmaps(const BitmapCache& bitmaps);

} // namespace host
