// Counter drums, frequency digits and the compass strip, with the windows they are seen
// through. A strip shifted by s shows its rows s to s + window; a drum whose range falls from
// its cycle to 0 (the altimeter, the fuel counter) therefore carries its digits rising upward,
// one whose range rises from 0 carries them rising downward.
#include <cmath>
#include <string>

#include "art.h"

namespace {

struct Drum {
    int32_t strip;
    int pitch;                 // pixels from one cell to the next
    int cells;                 // cell indices 0 .. cells - 1
    bool risingUp;             // cell n stands (cells - 1 - n) pitches down instead of n
    int labelEvery;            // the label of cell n is (n mod 10) times this, two digits when 10
    const char* const* labels; // or explicit labels by cell
    int shown = 0;             // rows of the window that show the strip, from its top; 0: all
};

const char* const comPairs[] = {"00", "-", "25", "-", "-", "50", "-", "75", "-", "-", "00"};

const Drum drums[] = {
    {bitmapAltimeterSettingStrip, 23, 11, true, 1, nullptr},
    {bitmapAltimeterTensStrip, 26, 11, true, 10, nullptr},
    // The altimeter's hatched drums show the top 27 rows of their windows, the hatch's height.
    {bitmapAltimeterHundredsStrip, 36, 11, true, 1, nullptr, 27},
    {bitmapAltimeterThousandsStrip, 36, 11, true, 1, nullptr, 27},
    {bitmapAltimeterTenThousandsStrip, 36, 11, true, 1, nullptr, 27},
    {bitmapFuelFlowCounterStrip, 24, 11, true, 1, nullptr},
    {bitmapNavDigits, 25, 11, false, 1, nullptr},
    {bitmapNavTensStrip, 25, 2, false, 1, nullptr},
    {bitmapComDigits, 25, 11, false, 1, nullptr},
    {bitmapComTensStrip, 25, 4, false, 1, nullptr},
    {bitmapComPairs, 25, 11, false, 1, comPairs},
    {bitmapAdfDigits, 25, 11, false, 1, nullptr},
    {bitmapXpdrWheel, 17, 11, false, 1, nullptr},
};

const Drum* findDrum(int32_t strip) {
    for (const Drum& d : drums)
        if (d.strip == strip)
            return &d;
    return nullptr;
}

int offsetOf(const Drum& d, int n) {
    return (d.risingUp ? d.cells - 1 - n : n) * d.pitch;
}

std::string labelOf(const Drum& d, int n) {
    if (d.labels != nullptr)
        return d.labels[n];
    int digit = ((n % 10) + 10) % 10;
    if (d.labelEvery == 10)
        return std::to_string(digit) + "0";
    return std::to_string(digit);
}

void paintDrum(Canvas& c, const Drum& d) {
    const BitmapEntry* window = findBitmap(d.strip + 1);
    const double shown = d.shown > 0 ? d.shown : window->height, half = shown / 2.0;
    fillRect(c, 0, 0, c.w, c.h, Rgb{0.085, 0.085, 0.09});
    const double size = std::min(std::min<double>(d.pitch, shown) * 0.62,
                                 c.w * (d.labels != nullptr ? 0.62 : 0.95));
    // A full drum wraps: one cell beyond each end shows its neighbour, for windows between
    // cells.
    const bool wraps = d.cells == 11;
    for (int n = wraps ? -1 : 0; n <= (wraps ? d.cells : d.cells - 1); ++n) {
        double centre = (d.risingUp ? d.cells - 1 - n : n) * d.pitch + half;
        textFit(c, c.w / 2.0, centre, labelOf(d, ((n % 10) + 10) % 10), size, c.w - 1.0,
                colour::white);
    }
}

// The compass strip: the heading h stands in the window's middle when the strip is shifted
// by (360 - h) / 360 of its travel.
constexpr double compassTravel = 531 - 71;
double compassX(double heading) {
    return 35.5 + (360.0 - heading) * compassTravel / 360.0;
}

void paintCompassStrip(Canvas& c) {
    fillRect(c, 0, 0, c.w, c.h, Rgb{0.09, 0.09, 0.10});
    const char* names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int h = -40; h <= 400; h += 5) {
        double x = compassX(h);
        bool ten = h % 10 == 0, thirty = h % 30 == 0;
        line(c, x, c.h - 2, x,
             c.h - (thirty ? 16
                    : ten  ? 12
                           : 7),
             thirty ? 2.0 : 1.3, colour::white);
        if (thirty) {
            int index = (((h / 30) % 12) + 12) % 12;
            bool cardinal = index % 3 == 0;
            text(c, x, 17, names[index], cardinal ? 15 : 12,
                 cardinal ? colour::white : colour::grey);
        }
    }
}

} // namespace

bool paintDrums(Canvas& c) {
    const int32_t id = c.entry.id;
    if (id == bitmapCompassHeadingStrip) {
        paintCompassStrip(c);
        return true;
    }
    if (id == bitmapCompassHeadingWindow) {
        // Open but for the lubber line of the compass body, which shows through.
        fillRect(c, 0, 0, 35, c.h, colour::white);
        fillRect(c, 37, 0, c.w - 37, c.h, colour::white);
        return true;
    }
    if (const Drum* d = findDrum(id - 1); d != nullptr && c.entry.role == BitmapRole::window) {
        fillRect(c, 0, 0, c.w, d->shown > 0 ? d->shown : c.h, colour::white);
        return true;
    }
    if (const Drum* d = findDrum(id)) {
        paintDrum(c, *d);
        return true;
    }
    return false;
}

std::vector<DrumLayout> drumLayouts() {
    std::vector<DrumLayout> layouts;
    for (const Drum& d : drums) {
        DrumLayout l{d.strip, false, {}};
        for (int n = 0; n < d.cells; ++n)
            l.cells.push_back({n, offsetOf(d, n)});
        layouts.push_back(l);
    }
    DrumLayout compass{bitmapCompassHeadingStrip, true, {}};
    for (int h = 0; h <= 360; h += 36)
        compass.cells.push_back({h, static_cast<int>(std::lround(compassX(h) - 35.5))});
    layouts.push_back(compass);
    return layouts;
}
