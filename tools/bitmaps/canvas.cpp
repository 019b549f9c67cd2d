/*
 * Draws shapes, lettering and instrument parts through the Cairo context of a Canvas, and turns
 * the finished picture into the bytes of a 16-bit bitmap file. Painting a path uses it up, so
 * calls simply stack and later ones cover earlier ones. Dial angles are bearings, clockwise from
 * straight up, and polar() makes points of them. A Scale places values by interpolating between
 * its calibration rows, and its ticks, figures and bands follow from that. toDib16() reads the
 * pixels out once drawing is done.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double pi = 3.14159265358979323846;
double rad(double degrees) {
    return degrees * pi / 180.0;
}
// Cairo measures angles from +x, clockwise on screen; bearings from straight up.
double cairoAngle(double bearing) {
    return rad(bearing - 90.0);
}

// The arguments of atan2 are swapped, across first and up second, so that 0 is straight up and
// angles grow clockwise. Negative results are moved up a turn: a point straight left gives -90, so
// 270.
double bearingOf(double cx, double cy, double x, double y) {
    double d = std::atan2(x - cx, cy - y) * 180.0 / pi;
    return d < 0 ? d + 360.0 : d;
}

void selectFont(Canvas& c, double size, bool bold) {
    cairo_select_font_face(c.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(c.cr, size / 0.73); // cap height to em size
}

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

void setColour(Canvas& c, Rgb colour, double alpha) {
    cairo_set_source_rgba(c.cr, colour.r, colour.g, colour.b, alpha);
}

void fillRect(Canvas& c, double x, double y, double w, double h, Rgb colour) {
    cairo_rectangle(c.cr, x, y, w, h);
    setColour(c, colour);
    cairo_fill(c.cr);
}

void fillCircle(Canvas& c, double cx, double cy, double r, Rgb colour) {
    // Without this, Cairo would draw a line from a current point left in the path to the start of
    // the arc.
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, cx, cy, r, 0, 2 * pi);
    setColour(c, colour);
    cairo_fill(c.cr);
}

void strokeCircle(Canvas& c, double cx, double cy, double r, double width, Rgb colour) {
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, cx, cy, r, 0, 2 * pi);
    cairo_set_line_width(c.cr, width);
    setColour(c, colour);
    cairo_stroke(c.cr);
}

// Adds a closed path and paints nothing, so a caller can combine it with other outlines before
// filling. Cairo draws the straight sides itself, from one arc to the next. r should not exceed
// half the shorter side, or the corners overlap.
void roundedRect(Canvas& c, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(c.cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(c.cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(c.cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(c.cr);
}

void fillRoundedRect(Canvas& c, double x, double y, double w, double h, double r, Rgb colour) {
    roundedRect(c, x, y, w, h, r);
    setColour(c, colour);
    cairo_fill(c.cr);
}

void line(Canvas& c, double x0, double y0, double x1, double y1, double width, Rgb colour) {
    cairo_move_to(c.cr, x0, y0);
    cairo_line_to(c.cr, x1, y1);
    cairo_set_line_width(c.cr, width);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_BUTT);
    setColour(c, colour);
    cairo_stroke(c.cr);
}

void polygon(Canvas& c, const std::vector<std::pair<double, double>>& points, Rgb colour) {
    for (size_t i = 0; i < points.size(); ++i)
        (i == 0 ? cairo_move_to : cairo_line_to)(c.cr, points[i].first, points[i].second);
    cairo_close_path(c.cr);
    setColour(c, colour);
    cairo_fill(c.cr);
}

void text(Canvas& c, double x, double y, const std::string& s, double size, Rgb colour, bool bold) {
    // No legend below 6 pixels of cap height: smaller ones cannot be read at the panel's size.
    size = std::max(size, minimumTextSize);
    selectFont(c, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(c.cr, s.c_str(), &e);
    // Centred on the advance width, and on y by the height of a capital: size 8 at y = 20 puts the
    // baseline at 24 and the tops at 16.
    cairo_move_to(c.cr, x - e.x_advance / 2, y + size / 2);
    setColour(c, colour);
    cairo_show_text(c.cr, s.c_str());
}

void textFit(Canvas& c, double x, double y, const std::string& s, double size, double maxWidth,
             Rgb colour) {
    cairo_save(c.cr);
    cairo_select_font_face(c.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(c.cr, size / 0.73);
    cairo_text_extents_t e;
    cairo_text_extents(c.cr, s.c_str(), &e);
    // Narrows but never widens: 60 pixels of ink in a limit of 43 gives 0.72, while the height
    // stays as asked. Unlike text(), no minimum size is applied here.
    double squeeze = e.width > maxWidth ? maxWidth / e.width : 1.0;
    cairo_translate(c.cr, x, y);
    cairo_scale(c.cr, squeeze, 1.0);
    cairo_move_to(c.cr, -(e.x_bearing + e.width / 2), size / 2);
    setColour(c, colour);
    cairo_show_text(c.cr, s.c_str());
    cairo_restore(c.cr);
}

void textRotated(Canvas& c, double x, double y, const std::string& s, double size, Rgb colour,
                 double degrees) {
    cairo_save(c.cr);
    // With the origin moved to the point first, the rotation turns the text about its own centre;
    // positive degrees go clockwise, since y grows downwards.
    cairo_translate(c.cr, x, y);
    cairo_rotate(c.cr, rad(degrees));
    text(c, 0, 0, s, size, colour);
    cairo_restore(c.cr);
}

void screwHead(Canvas& c, double x, double y, double r) {
    fillCircle(c, x, y, r, colour::screw);
    strokeCircle(c, x, y, r, 1.0, colour::dark);
    line(c, x - r * 0.7, y - r * 0.3, x + r * 0.7, y + r * 0.3, 1.4, colour::dark);
}

void panelPlate(Canvas& c, double inset, double radius, Rgb paint) {
    fillRect(c, 0, 0, c.w, c.h, colour::panel);
    fillRoundedRect(c, inset, inset, c.w - 2 * inset, c.h - 2 * inset, radius, paint);
}

void roundFace(Canvas& c, double cx, double cy, double radius) {
    fillRect(c, 0, 0, c.w, c.h, colour::panel);
    fillCircle(c, cx, cy, radius + 8, colour::bezel);
    strokeCircle(c, cx, cy, radius + 7, 1.5, colour::bezelEdge);
    fillCircle(c, cx, cy, radius, colour::face);
}

void roundCover(Canvas& c, double cx, double cy, double radius, unsigned screws) {
    // Case corners and ring; the inside stays transparent.
    cairo_rectangle(c.cr, 0, 0, c.w, c.h);
    cairo_new_sub_path(c.cr);
    cairo_arc_negative(c.cr, cx, cy, radius, 2 * pi, 0);
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(c, colour::bezel);
    cairo_fill(c.cr);
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_WINDING);
    // The case's rim, lit from the upper left.
    cairo_pattern_t* light =
        cairo_pattern_create_linear(cx - radius, cy - radius, cx + radius, cy + radius);
    cairo_pattern_add_color_stop_rgb(light, 0, 0.46, 0.47, 0.49);
    cairo_pattern_add_color_stop_rgb(light, 0.5, 0.24, 0.25, 0.26);
    cairo_pattern_add_color_stop_rgb(light, 1, 0.11, 0.11, 0.12);
    cairo_new_sub_path(c.cr);
    // The outer circle runs clockwise and the inner one the other way, so under the winding rule
    // they cancel inside and just the ring is filled.
    cairo_arc(c.cr, cx, cy, radius + 7, 0, 2 * pi);
    cairo_new_sub_path(c.cr);
    cairo_arc_negative(c.cr, cx, cy, radius, 2 * pi, 0);
    cairo_set_source(c.cr, light);
    cairo_fill(c.cr);
    // The context holds its own reference to the source, so this gives up ours while the gradient
    // lives on until another source replaces it.
    cairo_pattern_destroy(light);
    strokeCircle(c, cx, cy, radius + 0.8, 1.6, Rgb{0.06, 0.06, 0.065});
    strokeCircle(c, cx, cy, radius + 7.5, 1.0, colour::dark);
    double inset = std::min(c.w, c.h) * 0.07;
    const std::pair<unsigned, std::pair<double, double>> corners[] = {
        {topLeft, {inset, inset}},
        {topRight, {c.w - inset, inset}},
        {bottomLeft, {inset, c.h - inset}},
        {bottomRight, {c.w - inset, c.h - inset}}};
    for (auto [corner, at] : corners)
        if (screws & corner)
            screwHead(c, at.first, at.second, std::min(c.w, c.h) * 0.025 + 2);
}

// There are 1.2 teeth per pixel of radius but at least 12, so small knobs still look knurled: r =
// 24 gives 28. The optional index points along +x.
void knob(Canvas& c, double cx, double cy, double r, bool index) {
    // Knurled rim: alternating teeth, then the cap.
    const int teeth = std::max(12, static_cast<int>(r * 1.2));
    for (int i = 0; i < teeth; ++i) {
        double a = 360.0 * i / teeth;
        auto [x, y] = polar(cx, cy, a, r - 1.5);
        fillCircle(c, x, y, std::max(1.0, r * 0.09), colour::grey);
    }
    fillCircle(c, cx, cy, r - 2, Rgb{0.22, 0.23, 0.24});
    // The cap, lit from the upper left.
    cairo_pattern_t* light = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(light, 0, 0.30, 0.30, 0.32);
    cairo_pattern_add_color_stop_rgb(light, 1, 0.08, 0.08, 0.09);
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, cx, cy, r * 0.72, 0, 2 * pi);
    cairo_set_source(c.cr, light);
    cairo_fill(c.cr);
    cairo_pattern_destroy(light);
    strokeCircle(c, cx, cy, r * 0.72, 1.0, Rgb{0.30, 0.31, 0.33});
    if (index)
        line(c, cx + r * 0.25, cy, cx + r - 2, cy, std::max(2.0, r * 0.12), colour::white);
}

void lampLens(Canvas& c, Rgb colour, bool lit) {
    double cx = c.w / 2.0, cy = c.h / 2.0, r = std::min(c.w, c.h) / 2.0;
    fillCircle(c, cx, cy, r, colour::bezel);
    strokeCircle(c, cx, cy, r - 1, 1.5, colour::bezelEdge);
    double lens = r * 0.72;
    if (lit) {
        fillCircle(c, cx, cy, lens, colour);
        Rgb hot{std::min(1.0, colour.r + 0.35), std::min(1.0, colour.g + 0.35),
                std::min(1.0, colour.b + 0.35)};
        fillCircle(c, cx - lens * 0.25, cy - lens * 0.25, lens * 0.35, hot);
    } else {
        fillCircle(c, cx, cy, lens, Rgb{colour.r * 0.28, colour.g * 0.28, colour.b * 0.28});
        fillCircle(c, cx - lens * 0.3, cy - lens * 0.3, lens * 0.18,
                   Rgb{colour.r * 0.45, colour.g * 0.45, colour.b * 0.45});
    }
}

void needle(Canvas& c, double px, double py, double tipX, double width, Rgb colour, double tail) {
    double half = width / 2;
    polygon(c,
            {{px - tail, py - half * 1.1},
             {px, py - half},
             {tipX - width * 1.5, py - half * 0.6},
             {tipX, py},
             {tipX - width * 1.5, py + half * 0.6},
             {px, py + half},
             {px - tail, py + half * 1.1}},
            colour);
    // The hub radii have floors of 3 and 1.2 so that a thin needle keeps a visible hub; a width of
    // 5 gives 4 and 1.5.
    fillCircle(c, px, py, std::max(half * 1.6, 3.0), Rgb{0.25, 0.25, 0.27});
    fillCircle(c, px, py, std::max(half * 0.6, 1.2), colour::grey);
}

void stripes(Canvas& c, double x, double y, double w, double h, Rgb a, Rgb b, double bandWidth) {
    cairo_save(c.cr);
    cairo_rectangle(c.cr, x, y, w, h);
    cairo_clip(c.cr);
    fillRect(c, x, y, w, h, a);
    // A band's lower edge lies h to the left of its upper edge, so the starts must go on to w + h
    // to fill the lower right corner. bandWidth has to be above zero, or s never advances.
    for (double s = -h; s < w + h; s += 2 * bandWidth)
        polygon(c,
                {{x + s, y},
                 {x + s + bandWidth, y},
                 {x + s + bandWidth - h, y + h},
                 {x + s - h, y + h}},
                b);
    cairo_restore(c.cr);
}

// ---- scales ----

std::pair<double, double> polar(double cx, double cy, double degrees, double r) {
    // Sine goes with x because degrees count from straight up, and the minus is there because y
    // grows downwards: 90 degrees and r = 10 give (cx + 10, cy).
    return {cx + r * std::sin(rad(degrees)), cy - r * std::cos(rad(degrees))};
}

namespace {

struct Interpolated {
    double angle, radius;
};

// Turns the rows into angles and radii, then interpolates linearly in the segment that holds the
// value. rows must not be empty, and its values must run one way, up or down. A value beyond
// either end gets the end row's position.
Interpolated interpolate(const Scale& s, double value) {
    std::vector<double> angles, radii;
    for (size_t i = 0; i < s.rows.size(); ++i) {
        double a = bearingOf(s.cx, s.cy, s.rows[i].x, s.rows[i].y);
        // Each row lies clockwise of the one before, as every table of the gauges is laid out
        // (the fuel quantity's zero to 3000 kg runs 205 degrees over the top).
        if (i > 0) {
            // Unwraps across the top: bearings 350 and 10 become 350 and 370, so halfway is 360
            // and not 180. The 1e-9 keeps rounding from setting two rows on one bearing a full
            // turn apart.
            while (a < angles.back() - 1e-9)
                a += 360.0;
            while (a >= angles.back() + 360.0)
                a -= 360.0;
        }
        angles.push_back(a);
        radii.push_back(std::hypot(s.rows[i].x - s.cx, s.rows[i].y - s.cy));
    }
    const auto& rows = s.rows;
    bool increasing = rows.back().value >= rows.front().value;
    auto before = [&](double a, double b) { return increasing ? a <= b : a >= b; };
    if (before(value, rows.front().value))
        return {angles.front(), radii.front()};
    for (size_t i = 1; i < rows.size(); ++i)
        if (before(value, rows[i].value)) {
            double span = rows[i].value - rows[i - 1].value;
            // Between rows of 5460 and 0, the value 2730 gives (2730 - 5460) / (0 - 5460) = 0.5. A
            // zero span would mean dividing by zero, so the later row is taken instead.
            double t = span == 0 ? 1.0 : (value - rows[i - 1].value) / span;
            return {angles[i - 1] + t * (angles[i] - angles[i - 1]),
                    radii[i - 1] + t * (radii[i] - radii[i - 1])};
        }
    return {angles.back(), radii.back()};
}

} // namespace

// The result can exceed 360 where the scale crosses the top; sine and cosine take that as it is,
// and angles do not jump back along the scale.
double Scale::angleAt(double value) const {
    return interpolate(*this, value).angle;
}
double Scale::radiusAt(double value) const {
    return interpolate(*this, value).radius;
}

void radialTick(Canvas& c, double cx, double cy, double degrees, double r0, double r1, double width,
                Rgb colour) {
    auto [x0, y0] = polar(cx, cy, degrees, r0);
    auto [x1, y1] = polar(cx, cy, degrees, r1);
    line(c, x0, y0, x1, y1, width, colour);
}

void tick(Canvas& c, const Scale& s, double value, double r0, double r1, double width, Rgb colour) {
    radialTick(c, s.cx, s.cy, s.angleAt(value), r0, r1, width, colour);
}

void tickAtPoint(Canvas& c, const Scale& s, double value, double length, double width, Rgb colour) {
    double r = s.radiusAt(value);
    // The mark ends 4 pixels outside the calibrated point and is length long in all: 22 runs from
    // r - 18 to r + 4.
    tick(c, s, value, r - length + 4, r + 4, width, colour);
}

void figureAtPoint(Canvas& c, const Scale& s, double value, const std::string& label, double inset,
                   double size, Rgb colour) {
    auto [x, y] = polar(s.cx, s.cy, s.angleAt(value), s.radiusAt(value) - inset);
    text(c, x, y, label, size, colour);
}

void minorTicks(Canvas& c, const Scale& s, double from, double to, double step, double length,
                double width) {
    // Repeated addition can overshoot, as 0.1 added three times gives slightly more than 0.3; the
    // small allowance keeps the last tick. step must be positive, or the loop does not end.
    for (double v = from; v <= to + step * 1e-6; v += step)
        tickAtPoint(c, s, v, length, width, colour::white);
}

void graduate(Canvas& c, double cx, double cy, int marks, double degrees, int majorEvery,
              Marks major, Marks minor, Figures figures) {
    for (int k = 0; k < marks; ++k) {
        double a = k * degrees;
        const Marks& m = k % majorEvery == 0 ? major : minor;
        radialTick(c, cx, cy, a, m.inner, m.outer, m.width, colour::white);
        // The figure counts major marks, not all marks: with majorEvery 5, k = 10 prints 2.
        // Setting every to 0 turns the figures off.
        if (figures.every > 0 && k % figures.every == 0) {
            auto [x, y] = polar(cx, cy, a, figures.radius);
            text(c, x, y, idText(k / majorEvery), figures.size, colour::white);
        }
    }
}

void windowFrame(Canvas& c, double x, double y, double w, double h) {
    fillRoundedRect(c, x - 3, y - 3, w + 6, h + 6, 3, colour::bezelEdge);
    fillRect(c, x - 1, y - 1, w + 2, h + 2, Rgb{0.03, 0.03, 0.035});
}

void ring(Canvas& c, double cx, double cy, double r0, double r1, Rgb colour) {
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, cx, cy, r1, 0, 2 * pi);
    cairo_new_sub_path(c.cr);
    cairo_arc_negative(c.cr, cx, cy, r0, 2 * pi, 0);
    setColour(c, colour);
    cairo_fill(c.cr);
}

void arcBand(Canvas& c, double cx, double cy, double a0, double a1, double r0, double r1,
             Rgb colour) {
    // cairo_arc adds full turns to an end angle below its start, so 60 to 30 would sweep the 330
    // degrees round the other way.
    if (a1 < a0)
        std::swap(a0, a1);
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, cx, cy, r1, cairoAngle(a0), cairoAngle(a1));
    cairo_arc_negative(c.cr, cx, cy, r0, cairoAngle(a1), cairoAngle(a0));
    cairo_close_path(c.cr);
    setColour(c, colour);
    cairo_fill(c.cr);
}

void band(Canvas& c, const Scale& s, double from, double to, double inner, double outer,
          Rgb colour) {
    // Small steps along the scale's own angles and radii, so bands follow uneven scales.
    const int steps = 64;
    for (int i = 0; i < steps; ++i) {
        double v0 = from + (to - from) * i / steps, v1 = from + (to - from) * (i + 1) / steps;
        double a0 = s.angleAt(v0), a1 = s.angleAt(v1), r = s.radiusAt((v0 + v1) / 2);
        // Each slice laps 0.3 degrees over the next, which hides the hairline that antialiasing
        // leaves between touching edges. The sign follows the scale's direction, and the last
        // slice overruns by the same amount.
        double pad = (a1 > a0 ? 0.3 : -0.3);
        arcBand(c, s.cx, s.cy, a0, a1 + pad, r + inner, r + outer, colour);
    }
}

// ---- output ----

std::vector<uint8_t> toDib16(Canvas& c) {
    // Cairo may hold drawing back, so it has to be flushed before the pixels are read directly.
    cairo_surface_flush(c.surface);
    const uint8_t* data = cairo_image_surface_get_data(c.surface);
    const int stride = cairo_image_surface_get_stride(c.surface);
    // Bitmap rows are padded to a multiple of 4 bytes: 11 pixels take 22 bytes and become 24.
    const int rowBytes = (c.w * 2 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * c.h;

    std::vector<uint8_t> out;
    out.reserve(54 + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, so it is also the offset of the
    // pixels, written two fields on.
    put32(out, 54 + pixelBytes);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40); // BITMAPINFOHEADER
    put32(out, c.w);
    put32(out, c.h); // bottom-up
    put16(out, 1);
    put16(out, 16);
    put32(out, 0); // BI_RGB: 5-5-5
    put32(out, pixelBytes);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = c.h - 1; y >= 0; --y) {
        // A word holds alpha in its top byte, then red, green and blue already multiplied by
        // alpha. That is Cairo's ARGB32 layout, so the surface has to be in that format.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < c.w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            uint16_t v = 0;
            // 5-5-5 has no alpha, so a pixel is either kept as opaque or, below half coverage,
            // written as 0.
            if (a >= 128) {
                auto channel = [&](int shift) {
                    uint32_t premultiplied = (p >> shift) & 0xFF;
                    // Undoes the premultiplication, then scales 0 to 255 down to 0 to 31, both
                    // rounded: 100 at alpha 200 gives 128, then 16.
                    uint32_t straight = std::min<uint32_t>(255, (premultiplied * 255 + a / 2) / a);
                    return (straight * 31 + 127) / 255;
                };
                uint16_t r = channel(16), g = channel(8), b = channel(0);
                // Pure black would come out as 0, the value of the pixels dropped above, so it is
                // raised one step in each channel to stay distinct.
                if (r == 0 && g == 0 && b == 0)
                    r = g = b = 1; // visible dark stays near-black
                v = static_cast<uint16_t>((r << 10) | (g << 5) | b);
            }
            put16(out, v);
        }
        for (int pad = c.w * 2; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

std::string idText(int32_t id) {
    char buffer[16];
    // The longest value, -2147483648, takes 11 characters and a terminator, which fits in 16.
    std::snprintf(buffer, sizeof buffer, "%d", id);
    return buffer;
}
