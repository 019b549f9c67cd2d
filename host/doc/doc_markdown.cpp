// The gauge reference's text: a contents table, then a section per gauge.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "host/core/gauge_notes.h"
#include "host/core/panel_config.h"
#include "host/core/sim_model.h"
#include "host/doc/doc.h"
#include "model/key_events.h"
#include "model/tokens.h"

namespace host {

namespace {

std::string cell(std::string text) {
    std::string out;
    for (char c : text)
        out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

std::string mouseNames(uint32_t flags) {
    std::string names;
    for (auto [flag, name] : {std::pair{mouseLeftClick, "click"},
                              {mouseLeftRepeat, "held"},
                              {mouseLeftDrag, "drag"},
                              {mouseRightClick, "right click"}})
        if (flags & flag)
            names += (names.empty() ? "" : ", ") + std::string(name);
    return names.empty() ? "none" : names;
}

std::string windowText(int32_t id) {
    const char* name = panelName(id);
    return std::to_string(id) + (name != nullptr ? std::string(" (") + name + ")" : "");
}

const char* meaningOf(int32_t event) {
    static const std::map<int32_t, const char*> meanings = [] {
        std::map<int32_t, const char*> m;
        for (const EventRule& r : eventRules())
            m[r.event] = r.meaning;
        return m;
    }();
    auto found = meanings.find(event);
    return found != meanings.end() ? found->second : "(not in our model)";
}

void tokensTable(std::ostream& md, const GaugeFacts& g) {
    if (g.tokens.empty()) {
        md << "**Reads** no simulator variable.\n\n";
        return;
    }
    md << "**Reads**\n\n| Token | Name | Unit | Meaning | Read by |\n|---|---|---|---|---|\n";
    for (const GaugeFacts::TokenUse& t : g.tokens) {
        const TokenRow* row = tokenRow(t.token);
        if (row != nullptr)
            md << "| " << t.token << " | `" << row->name << "` | " << cell(row->unit) << " | "
               << cell(row->meaning) << " | " << t.readBy << " |\n";
        else
            md << "| " << t.token << " | (not in the token table) | | | " << t.readBy << " |\n";
    }
    md << "\n";
}

void sentTable(std::ostream& md, const GaugeFacts& g) {
    // One row an event (a window event: a row a window), its values and occasions gathered.
    struct Row {
        int32_t id;
        std::vector<int32_t> values;
        std::vector<std::string> when;
        bool change = false;
    };
    std::vector<Row> rows;
    for (const GaugeFacts::Sent& s : g.sent) {
        bool window =
            s.event.id == 0 || (s.event.id >= keyWindowToggle && s.event.id <= keyWindowClose);
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
            return r.id == s.event.id && (!window || r.values[0] == s.event.value);
        });
        if (row == rows.end())
            row = rows.insert(rows.end(), {s.event.id, {}, {}, s.change});
        const int32_t value = s.change ? s.delta : s.event.value;
        if (std::find(row->values.begin(), row->values.end(), value) == row->values.end())
            row->values.push_back(value);
        if (std::find(row->when.begin(), row->when.end(), s.when) == row->when.end())
            row->when.push_back(s.when);
    }
    if (rows.empty()) {
        md << "**Sends** no key event and no window call.\n\n";
        return;
    }
    md << "**Sends**\n\n| Key event | Value | In our model | When |\n|---|---|---|---|\n";
    for (const Row& r : rows) {
        auto join = [](const auto& items, auto text) {
            std::string out;
            for (const auto& i : items)
                out += (out.empty() ? "" : "; ") + text(i);
            return out;
        };
        std::string when = join(r.when, [](const std::string& w) { return w; });
        if (r.id == 0) {
            md << "| window service | " << windowText(r.values[0]) << " | toggles the window | "
               << when << " |\n";
            continue;
        }
        bool window = r.id >= keyWindowToggle && r.id <= keyWindowClose;
        std::string values =
            window ? windowText(r.values[0])
            : r.change
                ? join(r.values, [](int32_t v) { return (v > 0 ? "+" : "") + std::to_string(v); }) +
                      " (a change: it sends the value now plus this)"
                : join(r.values, [](int32_t v) { return std::to_string(v); });
        md << "| " << r.id << " | " << values << " | " << cell(meaningOf(r.id)) << " | " << when
           << " |\n";
    }
    md << "\n";
}

void areasTable(std::ostream& md, const GaugeFacts& g) {
    if (g.areas.empty()) {
        md << "**Click areas** none.\n\n";
        return;
    }
    md << "**Click areas** (gauge pixels; the numbers of the picture)\n\n"
          "| # | Box | Cursor | Tooltip | Mouse | What it does |\n|---|---|---|---|---|---|\n";
    for (size_t n = 0; n < g.areas.size(); ++n) {
        const GaugeFacts::Area& a = g.areas[n];
        md << "| " << n + 1 << " | (" << a.box.x << "," << a.box.y << ") " << a.box.width << " x "
           << a.box.height << " | " << (a.cursor < 0 ? std::string("-") : std::to_string(a.cursor))
           << " | " << (a.tooltip.empty() ? "-" : cell(a.tooltip)) << " | " << mouseNames(a.flags)
           << " | " << cell(a.does) << " |\n";
    }
    md << "\n";
}

void section(std::ostream& md, size_t place, const GaugeFacts& g, const std::string& module) {
    const GaugeNote& note = *gaugeNote(g.name);
    md << "<a id=\"" << g.name << "\"></a>\n\n## " << place << ". " << g.name << "\n\n";
    md << "[Back to the index](#index)\n\n";
    md << "![" << g.name << " by day](gauges/" << g.name << "-day.png)";
    if (g.night)
        md << " ![" << g.name << " at night](gauges/" << g.name << "-night.png)";
    if (!g.areas.empty())
        md << " ![" << g.name << "'s click areas](gauges/" << g.name << "-areas.png)";
    md << "\n\n" << note.shows << "\n\n";
    md << "- Placed as `gaugeNN=" << module << "!" << g.name << ", x, y, " << g.width << ", "
       << g.height << (*note.example ? std::string(", ") + note.example : "") << "`\n";
    if (*note.dial)
        md << "- Dial: " << note.dial << "\n";
    md << "- Its own size " << g.width << " x " << g.height
       << ", in the units of a window's `size_mm` (a gauge line without a width places it so); "
          "the module's header gives "
       << g.widthMm << " mm as its design width\n";
    md << "- Parameter text: " << (*note.options ? note.options : "none") << "\n";
    if (*note.example)
        md << "- Example: `" << note.example << "` (the pictures show it so)\n";
    md << "\n";
    tokensTable(md, g);
    sentTable(md, g);
    areasTable(md, g);
}

} // namespace

std::string gaugeReference(const std::vector<GaugeFacts>& gauges, const std::string& module) {
    std::ostringstream md;
    md << "# " << module << " gauge reference\n\n"
       << "Written by `gaugehost doc` from the module itself (version " << KESTOVAR_VERSION
       << "), so it says what the code does: do not edit it by hand. Each of the " << gauges.size()
       << " gauges, in the catalogue's order: its picture by day (and at night where something "
          "on it lights) and its click areas, as the reference host draws it at its own size "
          "over a parked aircraft with electrical power on; the variables it reads; the key "
          "events and window calls it sends, with what our simulation model does with them "
          "(the simulator's own answer may differ); each click area; and its parameter text.\n\n"
       << "To place a gauge, add `gaugeNN=" << module
       << "!Name, x, y, width, height, parameter text` to a `[WindowNN]` section of the "
          "aircraft's panel.cfg ([install.md](install.md)). `gaugehost show` prints the same "
          "for one gauge at any state, and `--set TOKEN=VALUE` takes the tokens below. In the "
          "click areas, cursor 5 marks a plain click area and 1 and 2 the two halves of a pair "
          "that move something one way and the other; the simulator picks the pointer's shape "
          "for each number.\n\n";
    md << "<a id=\"index\"></a>\n\n| # | Gauge | Own size | What it shows |\n|---|---|---|---|\n";
    for (size_t i = 0; i < gauges.size(); ++i)
        md << "| " << i + 1 << " | [" << gauges[i].name << "](#" << gauges[i].name << ") | "
           << gauges[i].width << " x " << gauges[i].height << " | "
           << cell(gaugeNote(gauges[i].name)->shows) << " |\n";
    md << "\n";
    for (size_t i = 0; i < gauges.size(); ++i)
        section(md, i + 1, gauges[i], module);
    return md.str();
}

} // namespace host
