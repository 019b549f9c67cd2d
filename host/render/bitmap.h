// Bitmaps of a gauge module, decoded for drawing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <cairo.h>

#include "host/dib.h"
#include "host/host.h"

namespace host {

// The module's bitmaps, loaded once each, as Cairo surfaces in two forms: opaque, and with
// pure black transparent (image flag 0x1).
class BitmapCache {
  public:
    explicit BitmapCache(const Module& module) : module_(module) {}
    ~BitmapCache();
    BitmapCache(const BitmapCache&) = delete;
    BitmapCache& operator=(const BitmapCache&) = delete;

    // Null if the module has no such bitmap.
    cairo_surface_t* surface(int32_t id, bool blackIsTransparent);
    const Image* image(int32_t id);
    // Supplies a bitmap in place of the module's (fixtures, generated pictures).
    void put(int32_t id, Image image);
    // Ids that were asked for and missing, for the caller to report.
    const std::vector<int32_t>& missing() const { return missing_; }

  private:
    const Module& module_;
    std::map<int32_t, Image> images_;
    std::map<std::pair<int32_t, bool>, cairo_surface_t*> surfaces_;
    std::vector<int32_t> missing_;
};

} // namespace host
