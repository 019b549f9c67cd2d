// Plain pictures by role, for bitmaps whose family has no painter of its own.
#include <algorithm>

#include "art.h"

// Paints one stock picture chosen by the entry's role alone, scaled to the bitmap's own width and
// height. A role without a case leaves the canvas as it was.
void paintByRole(Canvas& c) {
    // Held as doubles so that halves stay exact: a width of 19 centres at 9.5. Sizing round shapes
    // by the shorter side keeps them inside: 40 by 20 gives a knob radius of 10.
    const double w = c.w, h = c.h, m = std::min(w, h);
    switch (c.entry.role) {
    case BitmapRole::face:
        fillRect(c, 0, 0, w, h, colour::panel);
        fillRoundedRect(c, 2, 2, w - 4, h - 4, m * 0.08, colour::face);
        break;
    case BitmapRole::cover: roundCover(c, w / 2, h / 2, m * 0.45); break;
    // The floor of 2 matters on thin bitmaps: a height of 3 would otherwise give 1.5.
    case BitmapRole::needle: needle(c, 0, h / 2, w, std::max(2.0, h * 0.5), colour::white); break;
    case BitmapRole::pointer: fillRect(c, w * 0.4, 0, w * 0.2, h, colour::white); break;
    case BitmapRole::knob: knob(c, w / 2, h / 2, m / 2); break;
    case BitmapRole::card: fillCircle(c, w / 2, h / 2, m / 2, colour::face); break;
    case BitmapRole::mask:
    case BitmapRole::window: fillRect(c, 0, 0, w, h, colour::white); break;
    case BitmapRole::strip: fillRect(c, 0, 0, w, h, colour::face); break;
    case BitmapRole::slider: fillRoundedRect(c, 0, 0, w, h, m * 0.2, colour::grey); break;
    case BitmapRole::lampUnlit: lampLens(c, colour::green, false); break;
    case BitmapRole::lampLit: lampLens(c, colour::green, true); break;
    case BitmapRole::lever:
        fillRoundedRect(c, w * 0.3, h * 0.1, w * 0.4, h * 0.8, m * 0.1, colour::grey);
        break;
    case BitmapRole::flag: stripes(c, 0, 0, w, h, colour::red, colour::white, m * 0.25); break;
    case BitmapRole::picture: fillRect(c, 0, 0, w, h, colour::face); break;
    }
}
