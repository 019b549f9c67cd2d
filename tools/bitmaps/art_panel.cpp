// Panel toggles and the registration plate.
#include <cmath>

#include "art.h"

namespace {

// Draws small light pictures on a shared dark button, plus a bordered plate, choosing by bitmap
// id. paintPanel handles the plate and the invisible toggle at once; for the other ids it knows,
// it picks a drawing function, paints the button and then calls that function on top. The pictures
// use fixed pixel coordinates, so they do not scale with the bitmap. An unknown id returns false
// with nothing drawn.
const Rgb button{0.16, 0.17, 0.19};
const Rgb glyph{0.88, 0.88, 0.86};

void toggleButton(Canvas& c) {
    fillRoundedRect(c, 0, 0, c.w, c.h, 3, colour::bezelEdge);
    fillRoundedRect(c, 1, 1, c.w - 2, c.h - 2, 2.5, button);
}

void radioMast(Canvas& c) {
    line(c, 9.5, 6, 9.5, 16, 1.5, glyph);
    line(c, 6, 16, 13, 16, 1.5, glyph);
    for (double r : {3.0, 5.5}) {
        // Without a new sub-path, cairo would join the current point to the arc's start with a
        // line.
        cairo_new_sub_path(c.cr);
        // Cairo's angles run clockwise from the right, so this arc spans 126 degrees centred
        // straight up, above the mast's top.
        cairo_arc(c.cr, 9.5, 6, r, M_PI * 1.15, M_PI * 1.85);
        cairo_set_line_width(c.cr, 1.2);
        setColour(c, glyph);
        cairo_stroke(c.cr);
    }
}

void dish(Canvas& c) {
    cairo_new_sub_path(c.cr);
    // A half turn through the lower left; closing it makes a half disc whose flat side faces the
    // upper right, where the feed line points.
    cairo_arc(c.cr, 8, 9, 6, M_PI * 0.25, M_PI * 1.25);
    cairo_close_path(c.cr);
    setColour(c, glyph);
    cairo_fill(c.cr);
    line(c, 8, 9, 14, 4, 1.2, glyph);
    line(c, 7, 13, 7, 16, 1.5, glyph);
}

// Two power levers in their quadrant, seen from the side: the throttle panel.
void throttles(Canvas& c) {
    fillRoundedRect(c, 3, 12, 13, 5, 1.5, glyph);
    line(c, 7, 12, 5.5, 5, 1.4, glyph);
    line(c, 12, 12, 13.5, 6.5, 1.4, glyph);
    fillRoundedRect(c, 3.5, 3, 4, 3, 1, glyph);
    fillRoundedRect(c, 11.5, 4.5, 4, 3, 1, glyph);
}

// A folded map with a route on it: the map window, unlike the compass's rose.
void foldedMap(Canvas& c) {
    polygon(c,
            {{1.5, 3},
             {4.5, 1.5},
             {7.5, 3},
             {10.5, 1.5},
             {10.5, 9},
             {7.5, 10.5},
             {4.5, 9},
             {1.5, 10.5}},
            glyph);
    // Folds in the button's colour look like creases, so they must follow the sheet.
    line(c, 4.5, 1.5, 4.5, 9, 0.8, button);
    line(c, 7.5, 3, 7.5, 10.5, 0.8, button);
    line(c, 2.5, 8.5, 6, 5, 1, colour::red);
    line(c, 6, 5, 9.5, 6.5, 1, colour::red);
}

void compass(Canvas& c, double cx, double cy, double r) {
    strokeCircle(c, cx, cy, r, 1.1, glyph);
    // With r = 6.5 about 9.5, the tip lies at y = 4, one pixel inside the ring's centre line.
    polygon(c, {{cx, cy - r + 1}, {cx + r * 0.3, cy}, {cx - r * 0.3, cy}}, colour::red);
    polygon(c, {{cx, cy + r - 1}, {cx + r * 0.3, cy}, {cx - r * 0.3, cy}}, glyph);
}

void cross(Canvas& c) {
    line(c, 5, 5, 14, 14, 2.2, glyph);
    line(c, 14, 5, 5, 14, 2.2, glyph);
}

void yoke(Canvas& c) {
    cairo_new_sub_path(c.cr);
    // The lower half circle ends at x = 3.5 and 15.5, where the grips overlap it, and bottoms at y
    // = 13, where the column starts.
    cairo_arc(c.cr, 9.5, 7, 6, 0, M_PI);
    cairo_set_line_width(c.cr, 2);
    setColour(c, glyph);
    cairo_stroke(c.cr);
    line(c, 3.5, 4, 3.5, 8, 2, glyph);
    line(c, 15.5, 4, 15.5, 8, 2, glyph);
    line(c, 9.5, 13, 9.5, 17, 2, glyph);
}

void overhead(Canvas& c) {
    fillRect(c, 3, 4, 13, 8, glyph);
    for (double x : {5.0, 8.0, 11.0, 14.0})
        fillRect(c, x - 0.5, 6, 1, 4, button);
    line(c, 9.5, 13, 9.5, 16, 1.2, glyph);
}

void pedestal(Canvas& c) {
    polygon(c, {{5, 16}, {14, 16}, {12, 5}, {7, 5}}, glyph);
    // The levers run down to y = 7, two pixels into the body, so no gap shows.
    fillRect(c, 8, 2, 1.2, 5, glyph);
    fillRect(c, 10.5, 2, 1.2, 5, glyph);
}

void checkMark(Canvas& c) {
    cairo_move_to(c.cr, 4, 10);
    cairo_line_to(c.cr, 8, 14);
    cairo_line_to(c.cr, 15, 5);
    cairo_set_line_width(c.cr, 2.2);
    setColour(c, glyph);
    cairo_stroke(c.cr);
}

void handset(Canvas& c) {
    // Both ends of the curve lie under the blocks drawn below.
    cairo_move_to(c.cr, 5, 5);
    cairo_curve_to(c.cr, 3, 10, 8, 16, 14, 14);
    cairo_set_line_width(c.cr, 2.6);
    setColour(c, glyph);
    cairo_stroke(c.cr);
    fillRoundedRect(c, 3, 3, 5, 4, 1, glyph);
    fillRoundedRect(c, 12, 12, 4, 5, 1, glyph);
}

void plate(Canvas& c) {
    fillRect(c, 0, 0, c.w, c.h, Rgb{0.04, 0.04, 0.045});
    // Half-pixel insets put the one-pixel stroke exactly on the outermost pixels instead of
    // straddling two.
    cairo_rectangle(c.cr, 0.5, 0.5, c.w - 1, c.h - 1);
    cairo_set_line_width(c.cr, 1);
    setColour(c, Rgb{0.20, 0.20, 0.21});
    cairo_stroke(c.cr);
}

// Fixes the centre and radius so that the signature fits paintPanel's function pointer.
void toggleCompass(Canvas& c) {
    compass(c, 9.5, 9.5, 6.5);
}

} // namespace

bool paintPanel(Canvas& c) {
    // Hides the colour of the same name in here. Each case that breaks must set it, since it is
    // called unchecked below.
    void (*glyph)(Canvas&) = nullptr; // a panel-window toggle's, on its button
    switch (c.entry.id) {
    case bitmapRegistrationPlate: plate(c); return true;
    case bitmapInvisibleToggle: return true; // all black: nothing drawn, so the toggle is invisible
    case bitmapKneeboardToggle: glyph = checkMark; break;
    case bitmapMapToggle: glyph = foldedMap; break;
    case bitmapAtcToggle: glyph = handset; break;
    case bitmapRadiosToggle: glyph = radioMast; break;
    case bitmapGpsToggle: glyph = dish; break;
    case bitmapThrottleToggle: glyph = throttles; break;
    case bitmapCompassToggle: glyph = toggleCompass; break;
    case bitmapCloseSubpanel: glyph = cross; break;
    case bitmapShowYoke: glyph = yoke; break;
    case bitmapOverheadToggle: glyph = overhead; break;
    case bitmapPedestalToggle: glyph = pedestal; break;
    default: return false;
    }
    // The button covers what lies beneath it, so it comes first.
    toggleButton(c);
    glyph(c);
    return true;
}
