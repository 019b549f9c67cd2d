// Drawing helpers shared by the artwork painters: a Cairo canvas of one bitmap, the cockpit
// palette, text, and dial scales laid out on a needle's table points.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "resources/bitmap_manifest.h"

struct Rgb {
    double r, g, b;
};

namespace colour {
inline constexpr Rgb face{0.075, 0.075, 0.08};    // matte near-black dial
inline constexpr Rgb panel{0.16, 0.17, 0.18};     // panel paint around instruments
inline constexpr Rgb bezel{0.20, 0.21, 0.22};     // instrument case
inline constexpr Rgb bezelEdge{0.32, 0.33, 0.35}; // highlight of the case
inline constexpr Rgb white{0.94, 0.94, 0.92};
inline constexpr Rgb grey{0.55, 0.56, 0.58};
inline constexpr Rgb dark{0.10, 0.10, 0.11};
inline constexpr Rgb yellow{0.96, 0.80, 0.10};
inline constexpr Rgb amber{1.0, 0.62, 0.08};
inline constexpr Rgb red{0.86, 0.12, 0.10};
inline constexpr Rgb green{0.15, 0.78, 0.25};
inline constexpr Rgb sky{0.20, 0.50, 0.82};
inline constexpr Rgb earth{0.52, 0.33, 0.16};
inline constexpr Rgb screw{0.40, 0.41, 0.43};
} // namespace colour

// One bitmap being drawn. Everything not painted stays transparent and becomes pure black.
struct Canvas {
    const BitmapEntry& entry;
    cairo_surface_t* surface;
    cairo_t* cr;
    int w, h;
};

// ---- primitives ----
void setColour(Canvas& c, Rgb colour, double alpha = 1.0);
void fillRect(Canvas& c, double x, double y, double w, double h, Rgb colour);
void fillCircle(Canvas& c, double cx, double cy, double r, Rgb colour);
void strokeCircle(Canvas& c, double cx, double cy, double r, double width, Rgb colour);
void roundedRect(Canvas& c, double x, double y, double w, double h, double radius);
void fillRoundedRect(Canvas& c, double x, double y, double w, double h, double radius, Rgb colour);
void line(Canvas& c, double x0, double y0, double x1, double y1, double width, Rgb colour);
void polygon(Canvas& c, const std::vector<std::pair<double, double>>& points, Rgb colour);
// The smallest cap height text() draws, in pixels.
constexpr double minimumTextSize = 6;
// Text centred on (x, y); size is the cap height in pixels, roughly, at least minimumTextSize.
void text(Canvas& c, double x, double y, const std::string& s, double size, Rgb colour,
          bool bold = true);
// Text centred on (x, y), squeezed sideways to fit maxWidth.
void textFit(Canvas& c, double x, double y, const std::string& s, double size, double maxWidth,
             Rgb colour);
void textRotated(Canvas& c, double x, double y, const std::string& s, double size, Rgb colour,
                 double degrees);
void screwHead(Canvas& c, double x, double y, double r);

// ---- instrument parts ----
// Panel paint over the whole bitmap and a plate on it, inset pixels in from every edge.
void panelPlate(Canvas& c, double inset, double radius, Rgb paint);
// A square panel cut-out with a round dial: panel paint, case ring, matte face.
void roundFace(Canvas& c, double cx, double cy, double radius);
// The corners of a bezel that carry a screw: a knob or button in a corner takes its place.
enum Corner : unsigned {
    topLeft = 1,
    topRight = 2,
    bottomLeft = 4,
    bottomRight = 8,
    allCorners = 15,
};
// A bezel over a round dial: case ring and screws, transparent inside radius.
void roundCover(Canvas& c, double cx, double cy, double radius, unsigned screws = allCorners);
// A knurled knob filling the bitmap, with an index mark pointing along +x.
void knob(Canvas& c, double cx, double cy, double r, bool index = true);
// A lamp lens filling the bitmap.
void lampLens(Canvas& c, Rgb colour, bool lit);
// A needle along +x from the pivot to the tip, with a short tail and a hub.
void needle(Canvas& c, double pivotX, double pivotY, double tipX, double width, Rgb colour,
            double tail = 0.0);
// Diagonal hazard stripes over a rectangle.
void stripes(Canvas& c, double x, double y, double w, double h, Rgb a, Rgb b, double band);

// ---- scales laid out on table points ----
struct ScaleRow {
    double x, y, value;
};

// A needle's table: the angle and distance of each value about the needle's centre,
// interpolated between neighbouring rows.
struct Scale {
    double cx, cy;
    std::vector<ScaleRow> rows;
    double angleAt(double value) const; // degrees clockwise from straight up
    double radiusAt(double value) const;
};

// The point at bearing degrees and distance r from (cx, cy).
std::pair<double, double> polar(double cx, double cy, double degrees, double r);
// A tick at a bearing from r0 to r1 about (cx, cy).
void radialTick(Canvas& c, double cx, double cy, double degrees, double r0, double r1, double width,
                Rgb colour);
// A tick along the ray through the value's point, from r0 to r1 about the scale's centre.
void tick(Canvas& c, const Scale& s, double value, double r0, double r1, double width, Rgb colour);
// A tick whose outer end stands just beyond the value's own table point.
void tickAtPoint(Canvas& c, const Scale& s, double value, double length, double width, Rgb colour);
// The figure for a value, inward of its table point by inset pixels.
void figureAtPoint(Canvas& c, const Scale& s, double value, const std::string& label, double inset,
                   double size, Rgb colour);
// Ticks every step from one value to another, their outer ends just beyond the table's points.
void minorTicks(Canvas& c, const Scale& s, double from, double to, double step, double length,
                double width);
// Marks evenly round a dial about (cx, cy), clockwise from straight up at mark 0, degrees
// apart: every majorEvery-th mark a major one, and every figures.every-th one carrying a figure,
// its number divided by majorEvery (so the figures count the major marks).
struct Marks {
    double inner, outer, width; // radii and line width
};
struct Figures {
    int every = 0; // 0: none
    double radius = 0, size = 0;
};
void graduate(Canvas& c, double cx, double cy, int marks, double degrees, int majorEvery,
              Marks major, Marks minor, Figures figures = {});
// A dark window cut into a face, with a thin frame around it.
void windowFrame(Canvas& c, double x, double y, double w, double h);
// A coloured band between two values, from inner to outer pixels about the table's radius.
void band(Canvas& c, const Scale& s, double from, double to, double inner, double outer,
          Rgb colour);
// A full ring between radii r0 and r1, its inside left as it was.
void ring(Canvas& c, double cx, double cy, double r0, double r1, Rgb colour);
// Bearing arc with explicit angles.
void arcBand(Canvas& c, double cx, double cy, double a0, double a1, double r0, double r1,
             Rgb colour);

// ---- output ----
// Pixels with alpha below one half become pure black; visible pixels never are pure black.
std::vector<uint8_t> toDib16(Canvas& c); // a 16-bit BI_RGB DIB with its file header
std::string idText(int32_t id);
