#include "host/doc/doc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "host/core/gauge_notes.h"
#include "host/core/sim_model.h"
#include "host/core/whole_file.h"
#include "host/render/panel_render.h"
#include "host/render/render.h"
#include "model/tokens.h"

namespace host {

namespace {

namespace fs = std::filesystem;

bool sameView(const ElementView& a, const ElementView& b) {
    return a.value == b.value && a.angle == b.angle && a.values[0] == b.values[0] &&
           a.values[1] == b.values[1] && a.values[2] == b.values[2] && a.text == b.text &&
           a.hidden == b.hidden && a.lit == b.lit;
}

const char* const byItself = "by itself, at install or in a frame";

void frame(Placement& p) {
    p.preUpdate();
    p.updateElements();
}

// A pixel of the area that the hit test gives to it (an earlier area may cover its centre).
bool pointOf(const Placement& p, const PlacedArea& child, int& x, int& y) {
    const MouseBox& b = child.box;
    x = b.x + b.width / 2;
    y = b.y + b.height / 2;
    if (p.areaAt(x, y) == child.area)
        return true;
    for (y = b.y; y < b.y + b.height; ++y)
        for (x = b.x; x < b.x + b.width; ++x)
            if (p.areaAt(x, y) == child.area)
                return true;
    return false;
}

// What went out since the given counts, as "sends ..." text and rows of the Sends table.
std::string takeSent(Sim& sim, size_t events, size_t windows, const std::string& when,
                     GaugeFacts& facts) {
    std::string text;
    auto add = [&](const std::string& what) { text += (text.empty() ? "" : ", ") + what; };
    for (size_t i = events; i < sim.keyEvents.size(); ++i) {
        const KeyEvent& e = sim.keyEvents[i];
        GaugeFacts::Sent sent{e, when};
        // A course or heading knob sends the new angle: what a click does is its change (-1,
        // +10), not the angle it happens to give from the parked aircraft's.
        const EventRule* rule = eventRule(e.id);
        const TokenRow* row = rule != nullptr ? tokenRow(rule->action.token) : nullptr;
        if (rule != nullptr && rule->action.act == Act::setValue && row != nullptr &&
            std::string(row->unit) == "degrees") {
            int32_t delta =
                e.value - static_cast<int32_t>(std::lround(sim.get(static_cast<int32_t>(row->id))));
            delta = ((delta % 360) + 540) % 360 - 180;
            sent.change = true;
            sent.delta = delta;
        }
        add(std::to_string(e.id) + " (" +
            (sent.change ? (sent.delta > 0 ? "+" : "") + std::to_string(sent.delta)
                         : std::to_string(e.value)) +
            ")");
        facts.sent.push_back(sent);
    }
    for (size_t i = windows; i < sim.windowCalls.size(); ++i) {
        add("window service " + std::to_string(sim.windowCalls[i]));
        facts.sent.push_back({{0, sim.windowCalls[i]}, when});
    }
    return text;
}

// What a click on one area did, ranked so that a later pass over the areas can tell more: a
// radio head's knobs do nothing until its ON area has been clicked, and a knob at the end of
// its range nothing until another area has moved it back.
struct Effect {
    int rank = -1; // 0 nothing seen, 1 the gauge's own state changed, 2 sent something
    std::string text;
};

constexpr uint32_t triedFlags[] = {mouseLeftClick, mouseLeftDrag, mouseRightClick};

// One mouse event of each kind the area takes, at (x, y): what each did.
void clickArea(Placement& p, Sim& sim, const PlacedArea& child, int x, int y, size_t number,
               GaugeFacts& facts, std::array<Effect, 3>& effects) {
    for (size_t k = 0; k < std::size(triedFlags); ++k) {
        uint32_t flag = triedFlags[k];
        if ((child.area->flags & flag) == 0)
            continue;
        const char* how = flag == mouseLeftClick  ? "click"
                          : flag == mouseLeftDrag ? "drag upwards"
                                                  : "right click";
        std::vector<ElementView> before = p.views();
        size_t events = sim.keyEvents.size(), windows = sim.windowCalls.size();
        if (flag == mouseLeftDrag)
            p.drag(x, y, x, child.box.y + child.box.height / 4, flag);
        else
            p.mouse(x, y, flag);
        // What the click sent, apart from what the next frame sends by itself (the ADF's audio
        // event goes out every frame).
        std::string sent = takeSent(sim, events, windows,
                                    std::string(how) + " on area " + std::to_string(number), facts);
        events = sim.keyEvents.size();
        windows = sim.windowCalls.size();
        frame(p);
        takeSent(sim, events, windows, byItself, facts);
        bool changed =
            !std::equal(before.begin(), before.end(), p.views().begin(), p.views().end(), sameView);
        int rank = !sent.empty() ? 2 : changed ? 1 : 0;
        if (rank <= effects[k].rank)
            continue;
        std::string effect = rank == 2   ? "sends " + sent
                             : rank == 1 ? "changes what the gauge shows"
                                         : "nothing seen";
        bool only = std::popcount(child.area->flags &
                                  (mouseLeftClick | mouseLeftDrag | mouseRightClick)) == 1;
        effects[k] = {rank, only ? effect : std::string(how) + ": " + effect};
    }
}

// Three passes over the areas, each kind of event keeping the most it was seen to do: a radio
// head's knobs do nothing until its ON area has been clicked, and a knob at the end of its
// range nothing until another area has moved it back.
void clickEvery(Placement& p, Sim& sim, GaugeFacts& facts) {
    std::vector<PlacedArea> children = mouseAreas(p.header().mouseTable);
    std::vector<std::array<Effect, 3>> best(children.size());
    for (int pass = 0; pass < 3; ++pass)
        for (size_t n = 0; n < children.size(); ++n) {
            int x = 0, y = 0;
            if (pointOf(p, children[n], x, y))
                clickArea(p, sim, children[n], x, y, n + 1, facts, best[n]);
        }
    for (size_t n = 0; n < children.size(); ++n) {
        const PlacedArea& child = children[n];
        GaugeFacts::Area area{child.box, child.area->cursor, "", child.area->flags, ""};
        for (const Effect& e : best[n])
            if (e.rank >= 0)
                area.does += (area.does.empty() ? "" : "; ") + e.text;
        int x = 0, y = 0;
        if (!pointOf(p, child, x, y))
            area.does = "nothing: an earlier area covers it";
        else
            area.tooltip = tooltipAt(p, x, y);
        if (area.does.empty())
            area.does = "takes a held button only";
        facts.areas.push_back(area);
    }
}

bool isLit(const Placement& p) {
    for (const ElementView& v : p.views())
        if (v.lit || (v.element != nullptr && (v.element->imageFlags & imageSelfLit) != 0))
            return true;
    return false;
}

// The click areas outlined over the gauge, enlarged where it is small, each numbered in a tab
// just above its box's top left corner so that the number covers nothing of what it marks: a
// margin above and beside the gauge holds the tabs of boxes at its edge.
bool writeAreasPng(const std::string& path, BitmapCache& bitmaps, const Placement& p, int width,
                   int height, std::string& error) {
    std::vector<PlacedArea> areas = mouseAreas(p.header().mouseTable);
    double scale = std::clamp(std::ceil(160.0 / std::min(width, height)), 1.0, 8.0);
    constexpr int margin = 14, tab = 13;
    int w = static_cast<int>(width * scale) + margin, h = static_cast<int>(height * scale) + margin;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.13);
    cairo_paint(cr);
    drawGauge(cr, bitmaps, p, margin, margin, w - margin, h - margin, RenderOptions{});
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45); // the gauge dimmed, so the outlines stand out
    cairo_paint(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    for (size_t n = 0; n < areas.size(); ++n) {
        const MouseBox& b = areas[n].box;
        const double bx = margin + b.x * scale, by = margin + b.y * scale;
        cairo_set_source_rgb(cr, 1.0, 0.85, 0.1);
        cairo_set_line_width(cr, 1.5);
        cairo_rectangle(cr, bx + 0.75, by + 0.75, b.width * scale - 1.5, b.height * scale - 1.5);
        cairo_stroke(cr);
        std::string label = std::to_string(n + 1);
        cairo_text_extents_t e;
        cairo_text_extents(cr, label.c_str(), &e);
        const double lx = bx, ly = by - tab;
        cairo_rectangle(cr, lx, ly, e.x_advance + 4, tab);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, lx + 2, ly + 11);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    return writePng(surface, path, error);
}

bool document(Module& module, GaugeHeader& gauge, const fs::path& pictures, GaugeFacts& facts,
              std::string& error) {
    const GaugeNote* note = gaugeNote(gauge.name);
    if (note == nullptr) {
        error = std::string("no description of ") + gauge.name + " in host/core/gauge_notes.cpp";
        return false;
    }
    facts.name = gauge.name;
    facts.widthMm = gauge.widthMm;
    Sim sim;
    SimModel model(sim);
    sim.recordLookups = true;
    Placement p(module, sim, gauge, note->example);
    p.install();
    frame(p);
    frame(p);
    takeSent(sim, 0, 0, byItself, facts);

    BitmapCache bitmaps(module);
    gaugeSize(bitmaps, p, facts.width, facts.height);
    RenderOptions night;
    night.night = true;
    facts.night = isLit(p);
    std::string base = (pictures / gauge.name).string();
    bool ok = writeGaugePng(base + "-day.png", bitmaps, p, 1, RenderOptions{}, error) &&
              (!facts.night || writeGaugePng(base + "-night.png", bitmaps, p, 1, night, error));

    // The variables its elements name, then those its callbacks look up themselves.
    std::map<int32_t, std::string> readBy;
    for (size_t i = 0; i < p.elements().size(); ++i) {
        std::vector<int32_t> tokens = elementTokens(*p.elements()[i]);
        std::sort(tokens.begin(), tokens.end());
        tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
        for (int32_t token : tokens) {
            std::string& by = readBy[token];
            by += (by.empty() ? "element " : ", ") + std::to_string(i + 1) + " (" +
                  kindName(p.elements()[i]->kind) + ")";
        }
    }
    // The areas over the gauge at rest, before the clicks change it.
    ok = ok && (mouseAreas(p.header().mouseTable).empty() ||
                writeAreasPng(base + "-areas.png", bitmaps, p, facts.width, facts.height, error));
    std::set<int32_t> lookedUp = sim.lookups;
    clickEvery(p, sim, facts);
    lookedUp.insert(sim.lookups.begin(), sim.lookups.end());
    for (int32_t token : lookedUp)
        if (token != 0) {
            std::string& by = readBy[token];
            by += by.empty() ? "its callbacks" : ", its callbacks";
        }
    for (const auto& [token, by] : readBy)
        facts.tokens.push_back({token, by});
    p.kill();
    return ok;
}

} // namespace

bool writeGaugeReference(Module& module, const std::string& moduleName, const std::string& outDir,
                         std::string& error) {
    fs::path out = outDir, pictures = out / "gauges";
    std::error_code ec;
    fs::create_directories(pictures, ec);
    if (ec) {
        error = "cannot create " + pictures.string() + ": " + ec.message();
        return false;
    }
    std::vector<GaugeFacts> gauges;
    for (GaugeHeader* g : module.catalogue()) {
        gauges.emplace_back();
        if (!document(module, *g, pictures, gauges.back(), error))
            return false;
    }
    const std::string text = gaugeReference(gauges, moduleName);
    const std::pair<const char*, std::string> files[] = {
        {"gauges.md", text}, {"gauges.html", referenceHtml(text, moduleName + " gauge reference")}};
    for (const auto& [name, content] : files)
        if (!writeWholeFile((out / name).string(), content, error))
            return false;
    return true;
}

} // namespace host
