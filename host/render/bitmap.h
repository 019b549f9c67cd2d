// Bitmaps of a gauge module, decoded for drawing.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <cairo.h>

#include "host/core/dib.h"
#include "host/core/host.h"

namespace host {

// At night an element that no light reaches keeps this much of its brightness, under a faint
// blue: the colour c of each pixel it draws becomes c x nightBrightness + (0, 0, nightBlue).
constexpr double nightBrightness = 0.28;
constexpr double nightBlue = 0.02 * (1.0 - nightBrightness);
// The panel's integral lighting: legends, markings and symbols, painted light (a luminance of
// at least legendLuminance), are lit from behind at night and keep this much of their
// brightness; dark paint, the panel's and the instruments' cases, takes nightBrightness.
constexpr double nightLegendBrightness = 0.8;
constexpr double legendLuminance = 0.5;
// A premultiplied ARGB32 pixel so darkened (or, legend paint, so lit), its coverage kept.
uint32_t darkenedPixel(uint32_t argb);
// A new ARGB32 surface of the surface's pixels darkened.
cairo_surface_t* darkenedCopy(cairo_surface_t* bright);

// The module's bitmaps, loaded once each, as Cairo surfaces in two forms: opaque, and with
// pure black transparent (image flag 0x1); each of them also darkened for the night, once.
class BitmapCache {
  public:
    explicit BitmapCache(const Module& module) : module_(module) {}
    ~BitmapCache();
    BitmapCache(const BitmapCache&) = delete;
    BitmapCache& operator=(const BitmapCache&) = delete;

    // Null if the module has no such bitmap.
    cairo_surface_t* surface(int32_t id, bool blackIsTransparent, bool darkened = false);
    const Image* image(int32_t id);
    // A picture of the host's own (a panel window's background), which must outlive the cache.
    cairo_surface_t* surface(const Image& picture, bool darkened);
    // The bitmap's surface resampled once to width x height pixels (the surface itself at its
    // own size), for bitmaps drawn upright at a scale; null as surface() is.
    cairo_surface_t* surface(int32_t id, bool blackIsTransparent, bool darkened, int width,
                             int height);
    // Supplies a bitmap in place of the module's (fixtures, generated pictures).
    void put(int32_t id, Image image);
    // Ids that were asked for and missing, for the caller to report.
    const std::vector<int32_t>& missing() const { return missing_; }
    // Elements a picture left out (a transform no picture can show), each told once, in the
    // order they were first left out: for the caller to report.
    void noteLeftOut(const std::string& what) {
        if (leftOutTold_.insert(what).second)
            leftOut_.push_back(what);
    }
    const std::vector<std::string>& leftOut() const { return leftOut_; }

  private:
    const Module& module_;
    std::map<int32_t, Image> images_;
    struct Key {
        int32_t id;
        bool transparent, darkened;
        auto operator<=>(const Key&) const = default;
    };
    std::map<Key, cairo_surface_t*> surfaces_;
    std::map<std::pair<const Image*, bool>, cairo_surface_t*> pictures_;
    std::map<std::tuple<Key, int, int>, cairo_surface_t*> resampled_;
    std::vector<int32_t> missing_;
    std::set<std::string> leftOutTold_;
    std::vector<std::string> leftOut_;
};

} // namespace host
