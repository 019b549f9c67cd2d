/*
 * Handles the pointer over a laid-out cockpit and draws its picture, with outlines of the click
 * areas on request. Positions arrive in picture pixels, toLayout() turns them into layout units,
 * and from there the gauge under them and its mouse area are found. press() starts a hold that
 * move() and repeat() carry on through drag() until release(). draw() updates the plain picture
 * and, with outlines on, composes a second surface from it; surface() then gives whichever the
 * last draw() used. The hold and the highlight point into the cockpit, so reset() drops them.
 */
#include "host/render/cockpit_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/core/gauge_notes.h"
#include "host/core/sim_model.h"

namespace host {

namespace {

// Our choice of X cursors for the mouse table's cursor numbers (host/README.md lists them).
constexpr AreaCursor areaCursors[] = {
    {-1, "left_ptr", "default"},           // not clickable
    {0, "left_ptr", "default"},            // arrow
    {1, "sb_up_arrow", "n-resize"},        // the half that raises or turns up
    {2, "sb_down_arrow", "s-resize"},      // the half that lowers or turns down
    {3, "sb_left_arrow", "w-resize"},      // left
    {4, "sb_right_arrow", "e-resize"},     // right
    {5, "hand2", "pointer"},               // a button, switch or toggle
    {6, "sb_v_double_arrow", "ns-resize"}, // up and down
    {7, "sb_h_double_arrow", "ew-resize"}, // left and right
    {8, "fleur", "move"},                  // grab and move
};

// The radio heads come up switched off (the DME switches them off at install); their power
// lamp says so.
struct PowerHint {
    // describeGauge() shows the hint while the gauge's icon with this lamp bitmap has a negative
    // value.
    const char* gauge;
    int32_t lampBitmap;
    const char* hint;
};
// The names are compared whole with the panel's gauge names, and the bitmap id picks the lamp out
// of the gauge's icons.
constexpr PowerHint powerHints[] = {
    {"Kestovar_COM1", 3250, "COM1 is off: click ON"},
    {"Kestovar_COM2", 3250, "COM2 is off: click ON"},
    {"Kestovar_NAV1", 3140, "NAV1 is off: click ON"},
    {"Kestovar_NAV2", 3140, "NAV2 is off: click ON"},
    {"Kestovar_ADF", 3380, "the ADF is off: click ADF on its mode knob"},
    {"Kestovar_XPDR", 3430, "the transponder is off: click its switch"},
};

// The gauge's box in layout units and its scale from gauge pixels.
struct Frame {
    double left, top, sx, sy;
    int width, height; // the gauge's own pixels
};
Frame frameOf(BitmapCache& bitmaps, const WindowSlot& slot, const Cockpit::PlacedGauge& g) {
    GaugeBox box = gaugeBox(bitmaps, g);
    int w = 0, h = 0;
    gaugeSize(bitmaps, *g.placement, w, h);
    // Each axis has its own scale: a box 150 wide for a gauge of 100 pixels gives 1.5. A gauge
    // without a size gets 1 instead of a division by zero.
    double sx = w > 0 ? box.width / w : 1, sy = h > 0 ? box.height / h : 1;
    return {slot.x + box.x, slot.y + windowTitleHeight() + box.y, sx, sy, w, h};
}

} // namespace

PanelView fitInto(const LayoutArea& a, int width, int height) {
    double scale = std::max(0.01, std::min(width / a.width, height / a.height));
    return {scale, (width - a.width * scale) / 2 - a.x * scale,
            (height - a.height * scale) / 2 - a.y * scale};
}

LayoutArea slotArea(const WindowSlot& slot) {
    return {double(slot.x), double(slot.y), double(slot.window->config.width),
            double(slot.window->config.height + windowTitleHeight())};
}

// An unlisted number gets the first entry, so the "not clickable" one has to stay first in the
// table.
const AreaCursor& areaCursor(int32_t number) {
    for (const AreaCursor& c : areaCursors)
        if (c.number == number)
            return c;
    return areaCursors[0];
}

// A result can name a gauge and still have a null area, where the point is on the gauge but on
// nothing clickable.
AreaPoint areaAt(BitmapCache& bitmaps, const CockpitLayout& layout, double x, double y) {
    GaugePoint p = gaugeAt(bitmaps, layout, x, y);
    if (p.gauge == nullptr || !p.gauge->placement->installed())
        return {};
    return {p.gauge, p.gauge->placement->areaAt(p.x, p.y)};
}

// Expects cr in layout units, so the line width is one layout unit and grows with the zoom.
void drawAreas(cairo_t* cr, BitmapCache& bitmaps, const CockpitLayout& layout,
               const MouseArea* hovered) {
    cairo_save(cr);
    cairo_set_line_width(cr, 1);
    for (const WindowSlot& slot : layout.slots) {
        if (!slot.window->open)
            continue;
        for (const Cockpit::PlacedGauge& g : slot.window->gauges) {
            Frame f = frameOf(bitmaps, slot, g);
            auto rect = [&](const MouseBox& b) {
                MouseBox whole{0, 0, f.width, f.height};
                // A box with no width or no height stands for the whole gauge.
                const MouseBox& r = b.width == 0 || b.height == 0 ? whole : b;
                // Drawn in by half a unit so the stroke stays inside the box: from 10 and 20 wide,
                // the path runs 10.5 to 29.5 and the line covers 10 to 30.
                cairo_rectangle(cr, f.left + r.x * f.sx + 0.5, f.top + r.y * f.sy + 0.5,
                                r.width * f.sx - 1, r.height * f.sy - 1);
            };
            std::vector<PlacedArea> areas = mouseAreas(g.placement->header().mouseTable);
            // Parents: dashed amber, each once.
            const double dash[] = {4, 3};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_set_source_rgb(cr, 1, 0.7, 0.1);
            std::vector<MouseBox> drawn;
            for (const PlacedArea& a : areas)
                for (const MouseBox& b : a.parents) {
                    // Areas under the same parent each carry its box, so boxes already drawn are
                    // skipped by comparing their numbers.
                    bool seen = false;
                    for (const MouseBox& d : drawn)
                        seen = seen || (d.x == b.x && d.y == b.y && d.width == b.width &&
                                        d.height == b.height);
                    if (!seen) {
                        drawn.push_back(b);
                        rect(b);
                    }
                }
            cairo_stroke(cr);
            // Children: solid cyan; the one under the pointer filled.
            cairo_set_dash(cr, nullptr, 0, 0);
            for (const PlacedArea& a : areas) {
                rect(a.box);
                // Compares addresses, so hovered must point into the same mouse tables. The fill
                // keeps the path for the stroke after it, which needs its opaque colour set again.
                if (a.area == hovered) {
                    cairo_set_source_rgba(cr, 0.1, 0.9, 1, 0.35);
                    cairo_fill_preserve(cr);
                }
                cairo_set_source_rgb(cr, 0.1, 0.9, 1);
                cairo_stroke(cr);
            }
        }
    }
    cairo_restore(cr);
}

// An area with the click and drag flags and no key event reads "callback: click, drag; cursor
// ...", ending in its cursor number and name.
std::string describeArea(const MouseArea& area) {
    std::string text;
    if (area.keyEvent != 0) {
        text = "key event " + std::to_string(area.keyEvent);
        if (const EventRule* rule = eventRule(area.keyEvent))
            text += std::string(" (") + rule->meaning + ")";
    } else {
        text = "callback";
    }
    // Turns into a comma after the first name, so an area with none of these flags gets no stray
    // colon.
    const char* sep = ": ";
    for (auto [flag, name] : {std::pair{mouseLeftClick, "click"},
                              {mouseLeftRepeat, "held"},
                              {mouseLeftDrag, "drag"},
                              {mouseRightClick, "right click"}}) {
        if ((area.flags & flag) != 0) {
            text += sep;
            text += name;
            sep = ", ";
        }
    }
    return text + "; cursor " + std::to_string(area.cursor) + " " + areaCursor(area.cursor).name;
}

std::string describeGauge(const Cockpit::PlacedGauge& gauge, int x, int y) {
    const Placement& placement = *gauge.placement;
    std::string text = gauge.line.gauge;
    std::string tip = tooltipAt(placement, x, y);
    if (!tip.empty())
        text += ": " + tip;
    for (const PowerHint& h : powerHints) {
        if (gauge.line.gauge != h.gauge)
            continue;
        // Elements and views share their index, so view(i) holds the last frame's value of
        // elements()[i].
        for (size_t i = 0; i < placement.elements().size(); ++i) {
            const ElementHeader* e = placement.elements()[i];
            if (e->kind == kindIcon && e->bitmapId == h.lampBitmap && placement.view(i).value < 0)
                text += std::string("   ") + h.hint;
        }
    }
    // A help id's text is the simulator's: say what the gauge is instead, after any hint.
    if (tip.empty() || tip.starts_with("help id "))
        if (const GaugeNote* note = gaugeNote(gauge.line.gauge))
            text += std::string("   ") + note->shows;
    return text;
}

// Gives the position in the window's panel and, over a gauge, also in the gauge's own pixels.
// Empty when the pointer is on no panel.
std::string describePlace(const PointerPlace& place) {
    if (place.slot == nullptr)
        return {};
    char line[160];
    std::snprintf(line, sizeof line, "%s %d, %d", windowName(*place.slot->window).c_str(),
                  static_cast<int>(std::floor(place.x)), static_cast<int>(std::floor(place.y)));
    std::string text = line;
    if (place.gauge.gauge != nullptr)
        text += "   " + place.gauge.gauge->line.gauge + " " + std::to_string(place.gauge.x) + ", " +
                std::to_string(place.gauge.y);
    return text;
}

CockpitView::CockpitView(Cockpit& cockpit, BitmapCache& bitmaps, CockpitLayout layout)
    : cockpit_(&cockpit), bitmaps_(bitmaps), layout_(std::move(layout)), picture_(bitmaps) {}

CockpitView::~CockpitView() {
    if (composed_ != nullptr)
        cairo_surface_destroy(composed_);
}

// The held gauge and the highlighted area belong to the old cockpit and would dangle. The zoom and
// the chosen window are plain indices, so they are kept while still in range and the view survives
// a reload.
void CockpitView::reset(Cockpit& cockpit, CockpitLayout layout) {
    cockpit_ = &cockpit;
    layout_ = std::move(layout);
    press_ = {};
    hoveredShown_ = nullptr;
    hoveredGauge_ = nullptr;
    outlinesShown_ = false; // drawn again whole
    if (zoomed_ >= 0 && size_t(zoomed_) >= layout_.slots.size())
        zoomed_ = -1;
    if (chosen_ >= cockpit.windows().size())
        chosen_ = 0;
}

void CockpitView::resize(int width, int height) {
    // At least one pixel each way, so no surface is made with a zero or negative size.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

// The zoomed window with its title bar, or else the whole layout, taken as at least 1 x 1 so that
// fitting an empty one does not divide by zero.
LayoutArea CockpitView::shown() const {
    if (zoomed_ >= 0)
        return slotArea(layout_.slots[static_cast<size_t>(zoomed_)]);
    return {0, 0, double(std::max(layout_.width, 1)), double(std::max(layout_.height, 1))};
}

// The inverse of the drawing transform: with left 50 and scale 2, picture x 250 is layout x 100.
void CockpitView::toLayout(double x, double y, double& lx, double& ly) const {
    PanelView v = fit();
    lx = (x - v.left) / v.scale;
    ly = (y - v.top) / v.scale;
}

GaugePoint CockpitView::underPointer() const {
    double lx, ly;
    toLayout(pointerX_, pointerY_, lx, ly);
    GaugePoint p = gaugeAt(bitmaps_, layout_, lx, ly);
    // A gauge that is not installed counts as empty panel, so it gets no clicks and no highlight.
    if (p.gauge != nullptr && !p.gauge->placement->installed())
        return {};
    return p;
}

const MouseArea* CockpitView::areaUnderPointer() const {
    GaugePoint p = underPointer();
    return p.gauge != nullptr ? p.gauge->placement->areaAt(p.x, p.y) : nullptr;
}

bool CockpitView::overTitle(Cockpit::Window*& window) const {
    double lx, ly;
    toLayout(pointerX_, pointerY_, lx, ly);
    window = titleAt(layout_, lx, ly);
    return window != nullptr;
}

int32_t CockpitView::cursor() const {
    // Titles are tried before gauges, in the same order as in press(), so the cursor shows what a
    // click would do.
    Cockpit::Window* w;
    if (overTitle(w))
        return 5; // a title opens or closes its window
    const MouseArea* a = areaUnderPointer();
    // Looking the number up and taking it back turns an unlisted one into -1, so the caller always
    // gets a number that is in the table.
    return areaCursor(a != nullptr ? a->cursor : -1).number;
}

PointerPlace CockpitView::place() const {
    PointerPlace place;
    double lx, ly;
    toLayout(pointerX_, pointerY_, lx, ly);
    for (const WindowSlot& s : layout_.slots) {
        double top = s.y + windowTitleHeight();
        // The right and bottom edges are outside, so panels side by side do not both claim a
        // pixel. The loop runs on after a match: where panels overlap, the later slot wins.
        if (lx >= s.x && ly >= top && lx < s.x + s.window->config.width &&
            ly < top + s.window->config.height) {
            place.slot = &s;
            place.x = lx - s.x;
            place.y = ly - top;
        }
    }
    place.gauge = underPointer();
    return place;
}

void CockpitView::move(double x, double y) {
    pointerX_ = x;
    pointerY_ = y;
    if (held())
        drag(mouseLeftDrag);
}

// Returns the window whose title was clicked, after toggling it, and null for everything else. On
// a title, other buttons are swallowed and do not reach a gauge.
Cockpit::Window* CockpitView::press(double x, double y, int button) {
    pointerX_ = x;
    pointerY_ = y;
    Cockpit::Window* w;
    if (overTitle(w)) {
        if (button != 1)
            return nullptr;
        cockpit_->toggleWindow(w->config.id);
        return w;
    }
    GaugePoint p = underPointer();
    if (p.gauge == nullptr)
        return nullptr;
    if (button == 1) {
        cockpit_->mouse(*p.gauge, p.x, p.y, mouseLeftClick);
        // Keeps the starting point in gauge pixels, which drag() passes on together with the
        // current one. The first repeat is due a full interval after the click.
        press_ = p;
        nextRepeat_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(repeatSeconds));
    } else if (button == 3) {
        cockpit_->mouse(*p.gauge, p.x, p.y, mouseRightClick);
    }
    return nullptr;
}

// Letting go of another button leaves a left-button hold running.
void CockpitView::release(int button) {
    if (button == 1)
        press_ = {};
}

void CockpitView::repeat(Clock::time_point now) {
    if (!held() || now < nextRepeat_)
        return;
    // Counted from when the repeat was due, not from now, so late calls do not slow the rate. A
    // call half an interval late finds the next one due half an interval on. Each call sends at
    // most one.
    nextRepeat_ +=
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(repeatSeconds));
    drag(mouseLeftRepeat);
}

void CockpitView::drag(uint32_t flags) {
    double lx, ly;
    toLayout(pointerX_, pointerY_, lx, ly);
    // Asks about the gauge that was pressed, not the one now under the pointer, so a drag across a
    // neighbour still goes to where it began.
    GaugePoint p = pointIn(bitmaps_, layout_, *press_.gauge, lx, ly);
    if (p.gauge == nullptr || !p.gauge->placement->installed()) {
        press_ = {}; // its window closed
        return;
    }
    cockpit_->drag(*p.gauge, press_.x, press_.y, p.x, p.y, flags);
}

// Switches between the whole cockpit and one window, and returns the text to show. Empty means
// that neither the pointer nor the chosen window gave a slot to zoom to.
std::string CockpitView::zoom() {
    if (zoomed_ >= 0) {
        zoomed_ = -1;
        return "the whole cockpit";
    }
    double lx, ly;
    toLayout(pointerX_, pointerY_, lx, ly);
    for (size_t i = 0; i < layout_.slots.size(); ++i) {
        LayoutArea a = slotArea(layout_.slots[i]);
        bool under = lx >= a.x && ly >= a.y && lx < a.x + a.width && ly < a.y + a.height;
        // The chosen window is only a fallback: it sets the index while none is set, and a slot
        // under the pointer overrides it and ends the search. With the chosen one in slot 0 and
        // the pointer on slot 2, the result is 2.
        if (under || (zoomed_ < 0 && chosen_ < cockpit_->windows().size() &&
                      &cockpit_->windows()[chosen_] == layout_.slots[i].window))
            zoomed_ = static_cast<int>(i);
        if (under)
            break;
    }
    if (zoomed_ < 0)
        return {};
    return windowName(*layout_.slots[static_cast<size_t>(zoomed_)].window);
}

std::string CockpitView::chooseNext() {
    auto& windows = cockpit_->windows();
    if (windows.empty())
        return {};
    // Wraps round: with three windows, 2 is followed by 0.
    chosen_ = (chosen_ + 1) % windows.size();
    const Cockpit::Window& w = windows[chosen_];
    return "window " + std::to_string(w.config.number) + " " + windowName(w) +
           (w.open ? " (open): Return closes it" : " (closed): Return opens it");
}

Cockpit::Window* CockpitView::chosen() {
    return chosen_ < cockpit_->windows().size() ? &cockpit_->windows()[chosen_] : nullptr;
}

// The open flag is read after the toggle, so w must be the cockpit's own window and not a copy.
std::string CockpitView::toggle(Cockpit::Window& w) {
    cockpit_->toggleWindow(w.config.id);
    return "window " + std::to_string(w.config.number) + " " + windowName(w) +
           (w.open ? " open" : " closed");
}

// A gauge's box in picture pixels, to draw again where its outlines change.
void CockpitView::addBox(const Cockpit::PlacedGauge* gauge) {
    // Null when the pointer was on no gauge, before or after the move.
    if (gauge == nullptr)
        return;
    PanelView v = fit();
    for (const WindowSlot& s : layout_.slots)
        for (const Cockpit::PlacedGauge& g : s.window->gauges)
            if (&g == gauge) {
                GaugeBox b = gaugeBox(bitmaps_, g);
                double x0 = v.left + (s.x + b.x) * v.scale;
                double y0 = v.top + (s.y + windowTitleHeight() + b.y) * v.scale;
                // One pixel more on each side than rounding outwards gives, so the outline's soft
                // edges are covered: 10.4 starts at 9, and an end at 30.2 becomes 32.
                int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
                int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
                int right =
                    std::min(width_, static_cast<int>(std::ceil(x0 + b.width * v.scale)) + 1);
                int bottom =
                    std::min(height_, static_cast<int>(std::ceil(y0 + b.height * v.scale)) + 1);
                if (right > left && bottom > top)
                    changed_.push_back({left, top, right - left, bottom - top});
            }
}

const std::vector<cairo_rectangle_int_t>& CockpitView::draw() {
    LayoutArea area = shown();
    PanelView v = fit();
    RenderOptions options;
    options.night = night_;
    // Worked out before composed_ is replaced; a surface not yet made counts as a change of size.
    bool sizeChanged = composed_ == nullptr || cairo_image_surface_get_width(composed_) != width_ ||
                       cairo_image_surface_get_height(composed_) != height_;
    // The plain picture is updated first in either mode, and its rectangles are copied because
    // more may be added below.
    changed_ =
        picture_.update(layout_, {v.scale, v.left, v.top, area.x, area.y, area.width, area.height},
                        width_, height_, options);
    if (!outlines_) {
        // surface() goes back from the composed picture to the plain one, so the caller must show
        // everything again, not just the changed gauges.
        if (outlinesShown_)
            changed_ = {{0, 0, width_, height_}}; // the outlines go
        outlinesShown_ = false;
        return changed_;
    }
    if (sizeChanged) {
        if (composed_ != nullptr)
            cairo_surface_destroy(composed_);
        composed_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    }
    GaugePoint p = underPointer();
    const MouseArea* hovered = p.gauge != nullptr ? p.gauge->placement->areaAt(p.x, p.y) : nullptr;
    // The composed surface is not kept up while outlines are off, so on their return all of it is
    // stale.
    if (!outlinesShown_ || sizeChanged) {
        changed_ = {{0, 0, width_, height_}};
    } else if (hovered != hoveredShown_) {
        // The gauge left loses its highlight and the one entered gains it, so both are drawn
        // again.
        addBox(hoveredGauge_);
        addBox(p.gauge);
    }
    outlinesShown_ = true;
    hoveredShown_ = hovered;
    hoveredGauge_ = p.gauge;
    cairo_t* cr = cairo_create(composed_);
    // The rectangles form a single clip and the outlines are drawn once through it, so overlaps,
    // even the same box twice, do not lay the translucent fill on twice.
    for (const cairo_rectangle_int_t& r : changed_)
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
    // Copying the plain picture wipes the old outlines. It is set before the transform, so its
    // pixels map one to one.
    cairo_set_source_surface(cr, picture_.surface(), 0, 0);
    cairo_paint(cr);
    cairo_translate(cr, v.left, v.top);
    cairo_scale(cr, v.scale, v.scale);
    // When zoomed, this keeps the outlines of the other windows out of the margins.
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    drawAreas(cr, bitmaps_, layout_, hovered);
    cairo_destroy(cr);
    cairo_surface_flush(composed_);
    return changed_;
}

// Follows what the last draw() did, not the current setting, so switching outlines takes effect at
// the next draw(). Null until something has been drawn.
cairo_surface_t* CockpitView::surface() const {
    return outlinesShown_ && composed_ != nullptr ? composed_ : picture_.surface();
}

} // namespace host
