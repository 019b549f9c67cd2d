#include "host/render/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace host {

BitmapCache::~BitmapCache() {
    for (auto& [key, surface] : surfaces_)
        cairo_surface_destroy(surface);
}

const Image* BitmapCache::image(int32_t id) {
    auto found = images_.find(id);
    if (found != images_.end())
        return found->second.width > 0 ? &found->second : nullptr;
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

void BitmapCache::put(int32_t id, Image image) {
    for (bool transparent : {false, true}) {
        auto found = surfaces_.find({id, transparent});
        if (found == surfaces_.end())
            continue;
        if (found->second != nullptr)
            cairo_surface_destroy(found->second);
        surfaces_.erase(found);
    }
    images_[id] = std::move(image);
}

cairo_surface_t* BitmapCache::surface(int32_t id, bool blackIsTransparent) {
    auto key = std::make_pair(id, blackIsTransparent);
    auto found = surfaces_.find(key);
    if (found != surfaces_.end())
        return found->second;
    const Image* img = image(id);
    if (img == nullptr)
        return surfaces_[key] = nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img->width, img->height);
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img->height; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < img->width; ++x) {
            uint32_t rgb = img->pixels[static_cast<size_t>(y) * img->width + x];
            out[x] = blackIsTransparent && rgb == 0 ? 0u : 0xFF000000u | rgb;
        }
    }
    cairo_surface_mark_dirty(s);
    return surfaces_[key] = s;
}

} // namespace host
