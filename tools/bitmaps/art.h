// The painters of every bitmap, by gauge family, and the layout of the drum strips.
#pragma once

#include <vector>

#include "canvas.h"

// Each family paints the bitmaps it knows and returns false for any other id.
bool paintFlight(Canvas& c);
bool paintNav(Canvas& c);
bool paintRadios(Canvas& c);
bool paintEngine(Canvas& c);
bool paintSystems(Canvas& c);
bool paintPanel(Canvas& c);
bool paintDrums(Canvas& c);

// Where a strip's window must stand to show one cell: the strip's pixel offset along its
// moving axis for cell index n (the value n, or n times the drum's step).
struct DrumCell {
    int index;
    int offset;
};
struct DrumLayout {
    int32_t strip;
    bool horizontal;
    std::vector<DrumCell> cells;
};
std::vector<DrumLayout> drumLayouts();
