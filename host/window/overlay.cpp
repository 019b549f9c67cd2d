/*
 * Tries ever wider row widths for the panel windows and keeps the layout that can be shown
 * largest, then fits a layout, or part of one, above the status lines.
 */
#include "host/window/overlay.h"

#include <algorithm>

namespace host {

CockpitLayout screenLayout(Cockpit& cockpit, int width, int height) {
    CockpitLayout best = layoutCockpit(cockpit, Windows::every);
    double room = height - titleBarRoom - statusLineHeight;
    // The tighter side decides, capped at largestScale: 1000 by 500 in 1920 by 1080 leaves 1000 of
    // height, so min(2, 1.92, 2) gives 1.92.
    auto scaleOf = [&](const CockpitLayout& l) {
        return std::min(
            {largestScale, double(width) / std::max(l.width, 1), room / std::max(l.height, 1)});
    };
    int total = 0;
    for (const Cockpit::Window& w : cockpit.windows())
        total += w.config.width + 16;
    // Wraps from one window a row to one row; the first of the largest wins.
    for (int wrap = 0; wrap <= total + 32; wrap += 40) {
        CockpitLayout l = layoutCockpit(cockpit, Windows::every, std::max(wrap, 1));
        // The small margin keeps rounding differences from replacing an earlier layout of equal
        // scale.
        if (scaleOf(l) > scaleOf(best) + 1e-9)
            best = std::move(l);
    }
    return best;
}

PanelView fitPanel(const CockpitLayout& layout, int width, int height) {
    // An empty layout counts as 1 by 1, so the area never has a zero side.
    return fitArea({0, 0, double(std::max(layout.width, 1)), double(std::max(layout.height, 1))},
                   width, height);
}

PanelView fitArea(const LayoutArea& a, int width, int height) {
    return fitInto(a, width, height - statusLineHeight);
}

const char* const flyKeys = "n night   o click areas   z zoom   Tab/Return panel windows (or "
                            "click a title)   1-9 window 1-9   l list   s snapshot   q quit";

} // namespace host
