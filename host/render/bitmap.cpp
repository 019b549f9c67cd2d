/*
 * Turns module bitmaps and the host's own images into Cairo surfaces and keeps each variant, so
 * decoding, darkening and resampling are paid for once. The variants build on one another: a
 * resampled surface comes from the one at its own size, a darkened one from the bright one, and
 * that from the decoded image. Failures are kept too, as null surfaces and images of zero width.
 * The cache owns what it returns, and put() destroys the surfaces of its id, so a surface fetched
 * before a put() must not be used after it.
 */
#include "host/render/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

// Light paint at more than half coverage (the channels are premultiplied by it).
bool legendPaint(uint32_t argb) {
    uint32_t a = argb >> 24;
    // Also keeps a zero coverage out of the divisions below.
    if (a < 128)
        return false;
    // Dividing by the coverage undoes the premultiplication: 0x80808080 gives 128/128 = 1 in each
    // channel, so half-covered white still counts as white.
    double r = (argb >> 16 & 0xFF) / double(a), g = (argb >> 8 & 0xFF) / double(a),
           b = (argb & 0xFF) / double(a);
    // Green weighs most: pure green, 0.7152, is legend paint, while pure red and pure blue are
    // not.
    return 0.2126 * r + 0.7152 * g + 0.0722 * b >= legendLuminance;
}

} // namespace

uint32_t darkenedPixel(uint32_t argb) {
    uint32_t a = argb >> 24;
    const bool legend = legendPaint(argb);
    const double brightness = legend ? nightLegendBrightness : nightBrightness;
    // The blue is scaled by coverage to stay premultiplied, so a fully transparent pixel stays 0.
    // Opaque black gets blue 255 x 0.0144 + 0.5, cut to 4; opaque white is legend paint and
    // becomes 204 in each channel. No result exceeds its byte.
    auto channel = [&](int shift, double blue) {
        double c = ((argb >> shift) & 0xFF) * brightness + (legend ? 0 : a * blue);
        return static_cast<uint32_t>(c + 0.5) << shift;
    };
    return a << 24 | channel(16, 0) | channel(8, 0) | channel(0, nightBlue);
}

// The caller owns the new surface and must destroy it.
cairo_surface_t* darkenedCopy(cairo_surface_t* bright) {
    int w = cairo_image_surface_get_width(bright), h = cairo_image_surface_get_height(bright);
    cairo_surface_t* dark = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Cairo must finish pending drawing before the pixels are touched directly, and be told of the
    // change afterwards, which cairo_surface_mark_dirty() does.
    cairo_surface_flush(bright);
    cairo_surface_flush(dark);
    const uint8_t* in = cairo_image_surface_get_data(bright);
    uint8_t* out = cairo_image_surface_get_data(dark);
    int inStride = cairo_image_surface_get_stride(bright);
    int outStride = cairo_image_surface_get_stride(dark);
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may exceed 4 x w, so each row is found from it and not from
        // the width.
        const auto* from =
            reinterpret_cast<const uint32_t*>(in + static_cast<size_t>(y) * inStride);
        auto* to = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * outStride);
        for (int x = 0; x < w; ++x)
            to[x] = darkenedPixel(from[x]);
    }
    cairo_surface_mark_dirty(dark);
    return dark;
}

// surfaces_ can hold null for a missing bitmap, which cairo_surface_destroy() ignores. No surface
// sits in two maps, so none is destroyed twice.
BitmapCache::~BitmapCache() {
    for (auto& [key, surface] : surfaces_)
        cairo_surface_destroy(surface);
    for (auto& [key, surface] : pictures_)
        cairo_surface_destroy(surface);
    for (auto& [key, surface] : resampled_)
        cairo_surface_destroy(surface);
}

cairo_surface_t* BitmapCache::surface(int32_t id, bool blackIsTransparent, bool darkened, int width,
                                      int height) {
    cairo_surface_t* surface = this->surface(id, blackIsTransparent, darkened);
    if (surface == nullptr)
        return nullptr;
    int ownWidth = cairo_image_surface_get_width(surface);
    int ownHeight = cairo_image_surface_get_height(surface);
    // Returned without an entry in resampled_, which would make two maps own the same surface.
    if (width == ownWidth && height == ownHeight)
        return surface;
    // A reference into the map: a new entry starts null and is filled in place below.
    cairo_surface_t*& copy = resampled_[{{id, blackIsTransparent, darkened}, width, height}];
    if (copy == nullptr) {
        copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(copy);
        // The scale must be set before the source, which takes on the transform in force when it
        // is set. Going from 100 to 50 pixels wide gives 0.5.
        cairo_scale(cr, static_cast<double>(width) / ownWidth,
                    static_cast<double>(height) / ownHeight);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    return copy;
}

const Image* BitmapCache::image(int32_t id) {
    auto found = images_.find(id);
    if (found != images_.end())
        return found->second.width > 0 ? &found->second : nullptr;
    // The entry is made before decoding and stays on failure with width 0, so later calls return
    // null without reading the module again and the id enters missing_ once. Other insertions
    // leave returned pointers valid, as map nodes do not move.
    Image& image = images_[id];
    std::string error;
    std::vector<uint8_t> bytes = module_.resource("BITMAP", id);
    if (bytes.empty() || !decodeBitmap(bytes, image, error)) {
        image = Image{};
        missing_.push_back(id);
        return nullptr;
    }
    return &image;
}

// Drops every surface made from the old bitmap before replacing it; otherwise the old picture
// would go on being drawn.
void BitmapCache::put(int32_t id, Image image) {
    for (auto found = resampled_.begin(); found != resampled_.end();) {
        if (std::get<0>(found->first).id == id) {
            cairo_surface_destroy(found->second);
            found = resampled_.erase(found);
        } else {
            ++found;
        }
    }
    // Keys sort by id first and false before true, so this is the lowest possible key of the id
    // and the loop meets all its variants in a row.
    for (auto found = surfaces_.lower_bound({id, false, false});
         found != surfaces_.end() && found->first.id == id;) {
        if (found->second != nullptr)
            cairo_surface_destroy(found->second);
        found = surfaces_.erase(found);
    }
    images_[id] = std::move(image);
}

namespace {

cairo_surface_t* toSurface(const Image& img, bool blackIsTransparent) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < img.width; ++x) {
            uint32_t rgb = img.pixels[static_cast<size_t>(y) * img.width + x];
            // Alpha is either 0 or 255, so no channel needs premultiplying. Only exact black drops
            // out: 0x000001 stays opaque.
            out[x] = blackIsTransparent && rgb == 0 ? 0u : 0xFF000000u | rgb;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

} // namespace

cairo_surface_t* BitmapCache::surface(int32_t id, bool blackIsTransparent, bool darkened) {
    Key key = {id, blackIsTransparent, darkened};
    auto found = surfaces_.find(key);
    if (found != surfaces_.end())
        return found->second;
    if (darkened) {
        // Going through the bright surface caches that one as well, so day and night share one
        // decoding.
        cairo_surface_t* bright = surface(id, blackIsTransparent);
        return surfaces_[key] = bright != nullptr ? darkenedCopy(bright) : nullptr;
    }
    const Image* img = image(id);
    return surfaces_[key] = img == nullptr ? nullptr : toSurface(*img, blackIsTransparent);
}

cairo_surface_t* BitmapCache::surface(const Image& picture, bool darkened) {
    // The key is the picture's address, not its content: pixels changed in place would still show
    // the surface made first.
    auto key = std::make_pair(&picture, darkened);
    auto found = pictures_.find(key);
    if (found != pictures_.end())
        return found->second;
    return pictures_[key] =
               darkened ? darkenedCopy(surface(picture, false)) : toSurface(picture, false);
}

} // namespace host
