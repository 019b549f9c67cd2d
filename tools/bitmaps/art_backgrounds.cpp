// The panel windows' backgrounds: the panel paint the gauges sit on, with the group titles and
// the legends of the switches whose bitmaps are shared. Positions follow panel/panel.cfg.
#include "art_backgrounds.h"

#include <fstream>

#include "canvas.h"

namespace fs = std::filesystem;

namespace {

const Rgb paint{0.19, 0.20, 0.21};
const Rgb recess{0.14, 0.15, 0.16};
const Rgb legend{0.86, 0.86, 0.82};

struct Label {
    double x, y; // centre
    const char* text;
    double size;
};

struct Group {
    double x, y, w, h; // a darker recess the gauges of one group stand in
    const char* title; // over its top edge
};

// One bitmap to write. All positions of its groups and labels are pixels from the top left corner
// of this bitmap, since the canvas is created at this size and drawn without scaling.
struct Background {
    const char* file;
    int width, height;
    std::vector<Group> groups;
    std::vector<Label> labels;
};

// Each row becomes one file, so a new window needs only a row here. Groups are painted in order
// and before all labels, so a later group covers an earlier one where they overlap.
const Background backgrounds[] = {
    {"main_panel.bmp",
     1480,
     760,
     {{10, 26, 1350, 456, "FLIGHT AND NAVIGATION"},
      {10, 492, 1460, 144, "ENGINES   1 LEFT   2 RIGHT"},
      {10, 646, 450, 108, nullptr},
      {750, 660, 450, 62, "PANEL WINDOWS"}},
     {{80, 631, "ITT 1", 7},         {210, 631, "ITT 2", 7},        {350, 631, "NL 1", 7},
      {480, 631, "NL 2", 7},         {620, 631, "NH 1 2", 7},       {750, 631, "TORQUE 1", 7},
      {880, 631, "TORQUE 2", 7},     {1010, 631, "OIL 1", 7},       {1140, 631, "OIL 2", 7},
      {1270, 631, "FUEL FLOW 1", 7}, {1400, 631, "FUEL FLOW 2", 7}, {70, 749, "L MAIN", 7},
      {180, 749, "L AUX", 7},        {290, 749, "R MAIN", 7},       {400, 749, "R AUX", 7},
      {775, 710, "MAP", 7},          {815, 710, "KNEE", 7},         {855, 710, "ATC", 7},
      {895, 710, "RADIO", 7},        {935, 710, "OVHD", 7},         {975, 710, "PED", 7},
      {1015, 710, "THR", 7},         {1055, 710, "CMPS", 7},        {1095, 710, "ANN", 7},
      {1135, 710, "CLOSE", 7},       {1175, 710, "YOKE", 7},        {888, 357, "RMI SRC", 7},
      {950, 307, "RAD ALT", 7},      {1420, 20, "KESTOVAR", 9}}},
    {"radio_stack.bmp",
     720,
     330,
     {{5, 5, 330, 322, nullptr}, {340, 5, 372, 314, nullptr}},
     {{670, 300, "RADIOS", 9}}},
    {"overhead_panel.bmp",
     680,
     520,
     {{10, 14, 270, 90, "LIGHTS"},
      {290, 14, 110, 104, "RADOME"},
      {410, 14, 110, 104, "BOMB BAY"},
      {10, 124, 160, 146, "ENGINE START"},
      {540, 4, 136, 512, nullptr}},
     {{45, 88, "PANEL", 7},
      {99, 88, "LANDING", 7},
      {149, 88, "TAXI", 7},
      {199, 88, "WING", 7},
      {249, 88, "PROP SYNC", 7},
      {319, 88, "UP / DOWN", 7},
      {439, 88, "OPEN / SHUT", 7},
      {39, 195, "LEFT", 7},
      {89, 195, "START", 7},
      {139, 195, "RIGHT", 7},
      {45, 258, "L RUN", 7},
      {135, 258, "R RUN", 7}}},
    {"pedestal.bmp",
     820,
     300,
     {{5, 5, 286, 290, nullptr}, {295, 5, 310, 224, nullptr}, {595, 5, 220, 290, nullptr}},
     {{251, 120, "FUEL 1 / 2", 7},
      {654, 176, "GEAR", 8},
      {745, 65, "DOORS", 7},
      {764, 202, "FLAPS", 8},
      {450, 260, "AUTOPILOT", 9}}},
    // The compass and annunciator windows: a gauge each on plain paint.
    {"compass.bmp", 150, 233, {}, {}},
    {"annunciator.bmp", 146, 530, {}, {}},
};

// Writes the surface as an uncompressed 24-bit BMP: a 14-byte file header, a 40-byte info header,
// then the pixel rows. It expects a surface with 32 bits per pixel, as paintBackgrounds creates.
void write24(const fs::path& path, cairo_surface_t* s) {
    // Cairo may still hold drawing back; the pixel memory is complete only after a flush.
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // BMP rows are padded to a multiple of four bytes: a width of 150 needs 450 bytes and takes
    // 452, while 680 needs 2040 and gets no padding.
    int row = (w * 3 + 3) & ~3;
    uint32_t pixels = static_cast<uint32_t>(row * h), size = 54 + pixels;
    std::vector<uint8_t> out;
    // Appends the low bytes of v, lowest first, as BMP fields are little-endian: put(54, 4) gives
    // 54, 0, 0, 0.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    out.push_back('B');
    out.push_back('M');
    put(size, 4);
    put(0, 4);
    // Offset of the pixels from the start of the file, both headers together: 14 + 40.
    put(54, 4);
    put(40, 4);
    put(w, 4);
    put(h, 4); // bottom-up, as every reader expects
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(pixels, 4);
    put(2835, 4); // 72 dpi
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    // Cairo stores the top row first and the file wants the bottom row first, so the rows are
    // walked backwards.
    for (int y = h - 1; y >= 0; --y) {
        // Steps by cairo's stride, which may be larger than four bytes times the width.
        const uint32_t* p = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // A pixel is a native 32-bit value with red above green above blue, and BMP wants blue
            // first: 0x112233 is written as 33, 22, 11 in hex.
            out.push_back(p[x] & 0xFF);
            out.push_back((p[x] >> 8) & 0xFF);
            out.push_back((p[x] >> 16) & 0xFF);
        }
        // Fills up to the row size computed above, two zero bytes for a width of 150; without them
        // each following row would be shifted.
        out.resize(out.size() + (row - w * 3), 0);
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// Paints from back to front: base paint, recesses with their titles, labels, and last a screw in
// each corner. The order matters because later shapes cover earlier ones.
void paintBackground(Canvas& c, const Background& b) {
    fillRect(c, 0, 0, c.w, c.h, paint);
    for (const Group& g : b.groups) {
        fillRoundedRect(c, g.x, g.y, g.w, g.h, 6, recess);
        if (g.title != nullptr) {
            // The title sits in a gap of the recess's top edge.
            cairo_select_font_face(c.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_BOLD);
            // The font must match what text() uses, or the measured width would not fit the title:
            // a cap height of 8 gives a font size of about 10.96.
            cairo_set_font_size(c.cr, 8 / 0.73); // as text() sizes a cap height
            cairo_text_extents_t e;
            cairo_text_extents(c.cr, g.title, &e);
            // The gap leaves 6 pixels on each side of the title. With g.x at 10 and an advance of
            // 100 it runs from 24 to 136, and the title, centred at 80, from 30 to 130.
            fillRect(c, g.x + 14, g.y - 6, e.x_advance + 12, 12, paint);
            text(c, g.x + 20 + e.x_advance / 2, g.y, g.title, 8, legend);
        }
    }
    for (const Label& l : b.labels)
        text(c, l.x, l.y, l.text, l.size, legend);
    for (double x : {8.0, c.w - 8.0})
        for (double y : {8.0, c.h - 8.0})
            screwHead(c, x, y, 4);
}

} // namespace

bool paintBackgrounds(const fs::path& dir) {
    fs::create_directories(dir);
    // A Canvas is built around a bitmap entry, but backgrounds are not in that list, so they all
    // share this blank one.
    static const BitmapEntry none{0, 0, 0, BitmapRole{}, "", ""};
    for (const Background& b : backgrounds) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.width, b.height);
        cairo_t* cr = cairo_create(s);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
        Canvas c{none, s, cr, b.width, b.height};
        paintBackground(c, b);
        // The context goes first, as drawing is finished; the surface must live until write24 has
        // read its pixels.
        cairo_destroy(cr);
        write24(dir / b.file, s);
        cairo_surface_destroy(s);
    }
    return true;
}
