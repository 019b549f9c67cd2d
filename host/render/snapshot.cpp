/*
 * Names the day and night pictures, writes a list of them as PNG files and reports what the bitmap
 * cache could not supply.
 */
#include "host/render/snapshot.h"

#include <iostream>

#include "host/render/panel_render.h"

namespace host {

std::vector<Picture> dayAndNight(const std::filesystem::path& base) {
    // The suffix goes after the whole path, so "out/a.b" gives "out/a.b-day.png" and keeps its
    // ".b".
    return {{base.string() + "-day.png", false}, {base.string() + "-night.png", true}};
}

bool writeSnapshot(BitmapCache& bitmaps, Cockpit& cockpit, const std::vector<Picture>& pictures,
                   std::string& error) {
    for (const Picture& p : pictures) {
        RenderOptions options;
        options.night = p.night;
        // Pictures written before a failure are not removed here.
        if (!writeCockpitPng(p.file, bitmaps, cockpit, options, error))
            return false;
    }
    return true;
}

void warnMissingBitmaps(const BitmapCache& bitmaps) {
    for (int32_t id : bitmaps.missing())
        std::cerr << "gaugehost: warning: bitmap " << id << " missing from the module\n";
    for (const std::string& what : bitmaps.leftOut())
        std::cerr << "gaugehost: warning: " << what << "\n";
}

} // namespace host
