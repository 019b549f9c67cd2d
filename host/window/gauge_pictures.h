// Each placed gauge's picture at its size in the fly window, kept between frames.
#pragma once

#include <cairo.h>

#include <cmath>
#include <map>
#include <string>

#include "host/render/panel_render.h"

namespace host {

// Each placed gauge's picture at the size it has in the window, drawn again only when what its
// elements hold or its size has changed: most frames then cost little more than putting the
// pictures in their places.
class GaugePictures {
  public:
    explicit GaugePictures(BitmapCache& bitmaps) : bitmaps_(bitmaps) {}
    ~GaugePictures() {
        for (auto& [placement, picture] : pictures_)
            cairo_surface_destroy(picture.surface);
    }
    GaugePictures(const GaugePictures&) = delete;
    GaugePictures& operator=(const GaugePictures&) = delete;

    void paint(cairo_t* cr, const Placement& placement, const GaugeBox& box, bool night) {
        double x0 = box.x, y0 = box.y, x1 = box.x + box.width, y1 = box.y + box.height;
        cairo_user_to_device(cr, &x0, &y0);
        cairo_user_to_device(cr, &x1, &y1);
        int x = static_cast<int>(std::lround(x0)), y = static_cast<int>(std::lround(y0));
        int w = static_cast<int>(std::lround(x1)) - x, h = static_cast<int>(std::lround(y1)) - y;
        if (w <= 0 || h <= 0)
            return;
        Picture& picture = pictures_[&placement];
        std::string state = shown(placement, night);
        if (picture.surface == nullptr || picture.width != w || picture.height != h ||
            state != picture.state) {
            if (picture.surface == nullptr || picture.width != w || picture.height != h) {
                if (picture.surface != nullptr)
                    cairo_surface_destroy(picture.surface);
                picture = {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), w, h, ""};
            }
            cairo_t* own = cairo_create(picture.surface);
            cairo_set_operator(own, CAIRO_OPERATOR_CLEAR);
            cairo_paint(own);
            cairo_set_operator(own, CAIRO_OPERATOR_OVER);
            RenderOptions options;
            options.night = night;
            drawGauge(own, bitmaps_, placement, 0, 0, w, h, options);
            cairo_destroy(own);
            picture.state = std::move(state);
        }
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, picture.surface, x, y);
        cairo_paint(cr);
        cairo_restore(cr);
    }

  private:
    struct Picture {
        cairo_surface_t* surface = nullptr;
        int width = 0, height = 0;
        std::string state;
    };
    // Everything the renderer reads: the element records and what the last frame left in them.
    static std::string shown(const Placement& placement, bool night) {
        std::string state(1, night ? 'n' : 'd');
        for (const ElementView& v : placement.views()) {
            if (v.element == nullptr)
                continue;
            state.append(reinterpret_cast<const char*>(v.element), elementSize(v.element->kind));
            state.append(reinterpret_cast<const char*>(v.values), sizeof v.values);
            state.append(reinterpret_cast<const char*>(&v.value), sizeof v.value);
            state.append(reinterpret_cast<const char*>(&v.angle), sizeof v.angle);
            state += v.text;
            state += v.hidden ? '\1' : '\0';
            state += v.lit ? '\1' : '\0';
        }
        return state;
    }

    BitmapCache& bitmaps_;
    std::map<const Placement*, Picture> pictures_;
};

} // namespace host
