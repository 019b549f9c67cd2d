#include "host/render/render.h"
#include "host/core/colour.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "host/render/fonts.h"

namespace host {

namespace {

constexpr double radiansPerDegree = 0.017453292519943295;

struct Rgb {
    double r, g, b;
};

Rgb colourOf(uint32_t word) {
    ColourBytes c = colourBytes(word);
    return {c.red / 255.0, c.green / 255.0, c.blue / 255.0};
}

// "Quartz" is a segment display: seven segments for figures, fourteen where the text has
// letters (a seven-segment M or K cannot be read).
const char* fontFamily(const char* face, const std::string& text) {
    if (std::strncmp(face, "Quartz", 6) == 0) {
        bool letters = std::any_of(text.begin(), text.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c));
        });
        return letters ? "DSEG14 Classic" : "DSEG7 Classic";
    }
    return "Liberation Sans"; // metric-compatible with Arial
}

bool transparentBlack(const ElementHeader& e) {
    return (e.imageFlags & imageTransparent) != 0;
}

// Paints the current source through a mask bitmap placed at (x, y).
void maskWith(cairo_t* cr, cairo_surface_t* mask, double x, double y) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
    cairo_matrix_t at;
    cairo_matrix_init_translate(&at, -x, -y);
    cairo_pattern_set_matrix(pattern, &at);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
}

// The most a value may move or turn an element: beyond these (or not a number) a transform is
// no picture any more, and Cairo's matrices fail on it (its error reads "out of memory").
constexpr double maxShiftPixels = 1e6;
constexpr double maxTurnDegrees = 1e9;

bool fits(double value, double limit) {
    return std::isfinite(value) && std::fabs(value) <= limit;
}

class ElementPainter {
  public:
    ElementPainter(cairo_t* cr, BitmapCache& bitmaps) : cr_(cr), bitmaps_(bitmaps) {}

    // A dark element is drawn from darkened bitmaps and colours: only its own pixels darken.
    // Returns null, or why the element was left out of this picture.
    const char* paint(const ElementView& view, bool dark) {
        dark_ = dark;
        return visitElement(*view.element,
                            [&](const auto& element) { return draw(element, view); });
    }

  private:
    // Bitmaps drawn unturned come from a copy resampled once to the size they are drawn at,
    // rather than resampled on every picture: in whole device pixels where they stand still, where
    // they fall for sliders and drums, which move smoothly. With a turned gauge, or without the
    // bitmap, false: the caller draws it the general way.
    struct Placed {
        cairo_surface_t* copy; // null where the bitmap is empty at its drawn size
        double left, top;      // device pixels
    };
    bool placed(cairo_surface_t* s, int32_t id, bool transparent, bool darkened, double x, double y,
                bool whole, Placed& p) const {
        cairo_matrix_t m;
        cairo_get_matrix(cr_, &m);
        if (s == nullptr || m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0)
            return false;
        p.left = whole ? std::round(m.xx * x + m.x0) : m.xx * x + m.x0;
        p.top = whole ? std::round(m.yy * y + m.y0) : m.yy * y + m.y0;
        int width = static_cast<int>(std::lround(cairo_image_surface_get_width(s) * m.xx));
        int height = static_cast<int>(std::lround(cairo_image_surface_get_height(s) * m.yy));
        p.copy = width > 0 && height > 0
                     ? bitmaps_.surface(id, transparent, darkened, width, height)
                     : nullptr;
        return true;
    }

    // Makes an unturned bitmap at (x, y) of the gauge the source, the transformation left as it
    // was; false where there is nothing to draw.
    bool uprightSource(const ElementHeader& e, int32_t id, double x, double y, bool whole) {
        cairo_surface_t* s = bitmap(e, id);
        Placed p;
        if (!placed(s, id, transparentBlack(e), dark_, x, y, whole, p)) {
            if (s == nullptr)
                return false;
            cairo_set_source_surface(cr_, s, x, y);
        } else {
            if (p.copy == nullptr)
                return false;
            cairo_matrix_t m;
            cairo_get_matrix(cr_, &m);
            cairo_identity_matrix(cr_);
            cairo_set_source_surface(cr_, p.copy, p.left, p.top);
            cairo_set_matrix(cr_, &m);
        }
        // Bilinear: the default filter's box convolution when scaling down costs ten times more.
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BILINEAR);
        return true;
    }

    // An unturned bitmap at (x, y) of the gauge.
    void upright(const ElementHeader& e, int32_t id, double x, double y, bool whole = true) {
        cairo_save(cr_);
        if (uprightSource(e, id, x, y, whole))
            cairo_paint(cr_);
        cairo_restore(cr_);
    }

    // Paints the current source through the mask bitmap (black transparent) at (x, y).
    void uprightMask(int32_t id, double x, double y) {
        cairo_surface_t* s = bitmaps_.surface(id, true);
        Placed p;
        if (!placed(s, id, true, false, x, y, true, p)) {
            if (s != nullptr)
                maskWith(cr_, s, x, y);
            return;
        }
        if (p.copy == nullptr)
            return;
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        cairo_mask_surface(cr_, p.copy, p.left, p.top);
        cairo_restore(cr_);
    }

    // Makes the bitmap s the source, turned by angle about (px, py) of the gauge, shifted by
    // (tx, ty) along the turned axes, its corner at (bx, by) from there; the transformation is
    // left as it was. Turned straight from the bitmap: under bilinear sampling a copy resampled
    // to the drawn size costs as much per pixel to turn, and blurs a needle drawn larger.
    void turnedSource(cairo_surface_t* s, double px, double py, double angle, double tx, double ty,
                      double bx, double by) {
        cairo_matrix_t m;
        cairo_get_matrix(cr_, &m);
        cairo_translate(cr_, px, py);
        cairo_rotate(cr_, angle);
        cairo_translate(cr_, tx, ty);
        cairo_set_source_surface(cr_, s, bx, by);
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BILINEAR);
        cairo_set_matrix(cr_, &m);
    }

    cairo_surface_t* bitmap(const ElementHeader& e, int32_t id) {
        return bitmaps_.surface(id, transparentBlack(e), dark_);
    }
    Rgb colour(uint32_t word) const {
        Rgb c = colourOf(word);
        if (dark_)
            c = {c.r * nightBrightness, c.g * nightBrightness, c.b * nightBrightness + nightBlue};
        return c;
    }

    // One draw a kind; each returns null, or why the element was left out of the picture.
    const char* draw(const StaticImage& image, const ElementView&) {
        upright(image.h, image.h.bitmapId, image.h.x, image.h.y);
        return nullptr;
    }

    // A kind the host does not know draws nothing.
    const char* draw(const ElementHeader&, const ElementView&) { return nullptr; }

    const char* draw(const Needle& n, const ElementView& view) {
        const ElementHeader& e = n.h;
        // With a table the bitmap's rightward axis points at the table angle; without one the
        // bitmap as drawn is turned by the value.
        double turn = n.table != nullptr ? view.angle - 90.0 : view.value;
        if (!fits(turn, maxTurnDegrees))
            return unfitTurn;
        cairo_surface_t* s = bitmap(e, e.bitmapId);
        if (s == nullptr)
            return nullptr;
        cairo_save(cr_);
        turnedSource(s, e.x, e.y, turn * radiansPerDegree, 0, 0, -e.pivotX, -e.pivotY);
        cairo_paint(cr_);
        cairo_restore(cr_);
        return nullptr;
    }

    const char* draw(const TextString& t, const ElementView& view) {
        cairo_save(cr_);
        cairo_rectangle(cr_, t.h.x, t.h.y, t.boxWidth, t.boxHeight);
        cairo_clip(cr_);
        if (!(transparentBlack(t.h) && t.backgroundColour == 0)) {
            Rgb bg = colour(t.backgroundColour);
            cairo_set_source_rgb(cr_, bg.r, bg.g, bg.b);
            cairo_paint(cr_);
        }
        char face[sizeof t.fontFace + 1] = {};
        std::memcpy(face, t.fontFace, sizeof t.fontFace);
        useOwnFonts();
        cairo_select_font_face(cr_, fontFamily(face, view.text), CAIRO_FONT_SLANT_NORMAL,
                               t.fontWeight >= 700 ? CAIRO_FONT_WEIGHT_BOLD
                                                   : CAIRO_FONT_WEIGHT_NORMAL);
        // The largest size at which the text fits the box's width and height, sized for its own
        // length up to the box's character count: a short label in a wide count (the DME's
        // "KT" in four) matches its neighbours instead of shrinking.
        int chars = static_cast<int>(view.text.size());
        if (t.chars > 0 && (chars == 0 || chars > t.chars))
            chars = t.chars;
        std::string widest(static_cast<size_t>(std::max(chars, 1)), '8');
        double size = t.boxHeight * 0.9;
        cairo_set_font_size(cr_, size);
        cairo_text_extents_t wide;
        cairo_text_extents(cr_, widest.c_str(), &wide);
        if (wide.x_advance > t.boxWidth * 0.95)
            size *= t.boxWidth * 0.95 / wide.x_advance;
        cairo_set_font_size(cr_, size);
        cairo_text_extents_t ext;
        cairo_text_extents(cr_, view.text.c_str(), &ext);
        cairo_font_extents_t font;
        cairo_font_extents(cr_, &font);
        Rgb fg = colour(t.textColour);
        cairo_set_source_rgb(cr_, fg.r, fg.g, fg.b);
        double x = t.h.x + (t.boxWidth - ext.x_advance) / 2.0;
        double y = t.h.y + (t.boxHeight + font.ascent - font.descent) / 2.0;
        cairo_move_to(cr_, x, y);
        cairo_show_text(cr_, view.text.c_str());
        cairo_restore(cr_);
        return nullptr;
    }

    const char* draw(const Slider& s, const ElementView& view) {
        double dx = view.values[0] * s.xScale, dy = view.values[1] * s.yScale;
        if (!fits(dx, maxShiftPixels) || !fits(dy, maxShiftPixels))
            return unfitShift;
        upright(s.h, s.h.bitmapId, s.h.x + dx, s.h.y + dy, false);
        return nullptr;
    }

    const char* draw(const Icon& c, const ElementView& view) {
        const ElementHeader& e = c.h;
        if (std::isnan(view.value))
            return "its state is not a number";
        double state = std::floor(view.value + 0.5);
        if (state < 0 || state >= c.states)
            return nullptr;
        upright(e, e.bitmapId + static_cast<int32_t>(state), e.x, e.y);
        return nullptr;
    }

    const char* draw(const MovingImage& m, const ElementView& view) {
        cairo_surface_t* strip = bitmap(m.h, m.h.bitmapId);
        cairo_surface_t* window = bitmaps_.surface(m.h.bitmapId + 1, true);
        if (strip == nullptr || window == nullptr)
            return nullptr;
        int sw = cairo_image_surface_get_width(strip), sh = cairo_image_surface_get_height(strip);
        int ww = cairo_image_surface_get_width(window), wh = cairo_image_surface_get_height(window);
        double dx = stripShift(view.values[0], m.xMin, m.xMax, sw, ww);
        double dy = stripShift(view.values[1], m.yMin, m.yMax, sh, wh);
        if (!fits(dx, maxShiftPixels) || !fits(dy, maxShiftPixels))
            return unfitShift;
        cairo_save(cr_);
        cairo_translate(cr_, m.h.x, m.h.y);
        cairo_rectangle(cr_, 0, 0, ww, wh);
        cairo_clip(cr_);
        // Straight through the window mask: a group in between would be a surface allocated and
        // cleared on every picture.
        if (uprightSource(m.h, m.h.bitmapId, -dx, -dy, false))
            uprightMask(m.h.bitmapId + 1, 0, 0);
        cairo_restore(cr_);
        return nullptr;
    }

    const char* draw(const Sprite& s, const ElementView& view) {
        double turn = -view.values[2] * s.angleScale;
        double dx = -view.values[0] * s.xScale, dy = -view.values[1] * s.yScale;
        if (!fits(turn, maxTurnDegrees))
            return unfitTurn;
        if (!fits(dx, maxShiftPixels) || !fits(dy, maxShiftPixels))
            return unfitShift;
        cairo_surface_t* image = bitmap(s.h, s.h.bitmapId);
        cairo_surface_t* mask = bitmaps_.surface(s.h.bitmapId + 1, true);
        if (image == nullptr)
            return nullptr;
        int iw = cairo_image_surface_get_width(image), ih = cairo_image_surface_get_height(image);
        // The sprite's centre sits on the pivot and is turned about it by angle value x angle
        // scale, counter-clockwise: the definitions' compass cards and deviation bars read right
        // only in that sense. The shift moves the view across the picture, as a moving image's
        // does, so the picture moves the other way: the attitude cards and the steering bars
        // then agree on which way is up. The turned picture goes straight through the unturned
        // mask, with no group surface in between.
        cairo_save(cr_);
        turnedSource(image, s.h.pivotX, s.h.pivotY, turn * radiansPerDegree, dx, dy, -iw / 2.0,
                     -ih / 2.0);
        if (mask != nullptr)
            uprightMask(s.h.bitmapId + 1, s.h.x, s.h.y);
        else
            cairo_paint(cr_);
        cairo_restore(cr_);
        return nullptr;
    }

    static constexpr const char* unfitTurn =
        "its turn is not a number of degrees or more than 1e9 of them";
    static constexpr const char* unfitShift =
        "its shift is not a number of pixels or more than 1e6 of them";

    cairo_t* cr_;
    BitmapCache& bitmaps_;
    bool dark_ = false;
};

} // namespace

double stripShift(double value, double minimum, double maximum, int stripLength, int windowLength) {
    if (minimum == maximum || stripLength <= windowLength)
        return 0.0;
    return (value - minimum) / (maximum - minimum) * (stripLength - windowLength);
}

void gaugeSize(BitmapCache& bitmaps, const Placement& placement, int& width, int& height) {
    width = height = 0;
    if (placement.elements().empty())
        return;
    if (const Image* root = bitmaps.image(placement.elements()[0]->bitmapId)) {
        width = root->width;
        height = root->height;
    }
}

void drawGauge(cairo_t* cr, BitmapCache& bitmaps, const Placement& placement, double x, double y,
               double width, double height, const RenderOptions& options) {
    int ownWidth = 0, ownHeight = 0;
    gaugeSize(bitmaps, placement, ownWidth, ownHeight);
    if (ownWidth == 0 || ownHeight == 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (width > 0 && height > 0)
        cairo_scale(cr, width / ownWidth, height / ownHeight);
    cairo_rectangle(cr, 0, 0, ownWidth, ownHeight);
    cairo_clip(cr);
    ElementPainter painter(cr, bitmaps);
    const std::vector<ElementView>& views = placement.views();
    for (size_t i = 0; i < views.size(); ++i) {
        const ElementView& view = views[i];
        if (view.element == nullptr || view.hidden)
            continue;
        // Panel lighting (0x4000) and self-lit lamps and displays (0x4) keep their brightness.
        bool selfLit = (view.element->imageFlags & imageSelfLit) != 0;
        if (const char* why = painter.paint(view, options.night && !view.lit && !selfLit))
            bitmaps.noteLeftOut(std::string(placement.header().name) + " element " +
                                std::to_string(i + 1) + " (" + kindName(view.element->kind) +
                                ") left out of the picture: " + why);
    }
    cairo_restore(cr);
}

bool writeGaugePng(const std::string& path, BitmapCache& bitmaps, const Placement& placement,
                   double scale, const RenderOptions& options, std::string& error) {
    int w = 0, h = 0;
    gaugeSize(bitmaps, placement, w, h);
    if (w == 0 || h == 0) {
        error = "gauge " + std::string(placement.header().name) + " has no background bitmap";
        return false;
    }
    int pw = std::max(1, static_cast<int>(std::lround(w * scale)));
    int ph = std::max(1, static_cast<int>(std::lround(h * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    drawGauge(cr, bitmaps, placement, 0, 0, pw, ph, options);
    cairo_destroy(cr);
    return writePng(surface, path, error);
}

} // namespace host
