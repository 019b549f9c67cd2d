/*
 * Reads the text of a panel file into windows, gauge lines and leftover sections, then judges
 * where the gauges stand. parsePanelConfig goes through the text line by line, with the last
 * section header deciding where a key goes, and leaves to the end the checks that need whole
 * windows. A malformed line ends the parse with one error, while doubtful but usable input adds a
 * warning to the configuration. checkPlacements works on the parsed result and needs a callback
 * for the sizes of gauges whose lines give none.
 */
#include "host/core/panel_config.h"

#include "host/core/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

namespace host {

namespace {

// Searched in both directions: by id in panelName and by name in windowIdFromText.
const struct {
    const char* name;
    int id;
} panelNames[] = {
    {"MAIN_PANEL", 0},          {"RADIO_STACK_PANEL", 50},    {"COMPASS_PANEL", 75},
    {"ANNUNCIATOR_PANEL", 125}, {"ANNUNCIATOR2_PANEL", 150},  {"COLLECTIVE_PANEL", 200},
    {"THROTTLE_PANEL", 10},     {"MINI_CONTROLS_PANEL", 100}, {"IFR_MAIN_PANEL", 175},
    {"GPS_PANEL", 225},         {"OVERHEAD_PANEL", 250},
};

// The last part keeps the rest of the text, separators included: with maxParts 6,
// "M!G,1,2,3,4,a,b" ends in the part "a,b". There is at least one part, even for empty text, so
// callers may read parts[0] unchecked.
std::vector<std::string> split(const std::string& s, char by, size_t maxParts) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() + 1 < maxParts) {
        size_t at = s.find(by, start);
        if (at == std::string::npos)
            break;
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(s.substr(start));
    return parts;
}

// The next line of a text whose lines end in LF, CRLF or CR alone (older editors); false at
// the end.
bool nextLine(const std::string& text, size_t& at, std::string& line) {
    if (at >= text.size())
        return false;
    // Blank lines come back as empty strings instead of being skipped, which keeps the caller's
    // line count true.
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) {
        line = text.substr(at);
        at = text.size();
        return true;
    }
    line = text.substr(at, end - at);
    // CRLF is stepped over as one ending: in "a\r\nb" the end is found at 1 and the next line
    // starts at 3. Taken as two endings it would count an extra line.
    at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    return true;
}

std::string gaugeKey(int number) {
    // Pads to two digits: 7 gives "gauge07", 12 "gauge12" and 123 "gauge123". The size test keeps
    // the unsigned subtraction from wrapping for three digits and more.
    std::string digits = std::to_string(number);
    return "gauge" + std::string(digits.size() < 2 ? 2 - digits.size() : 0, '0') + digits;
}

} // namespace

// Null when no named panel has this id.
const char* panelName(int id) {
    for (const auto& n : panelNames)
        if (n.id == id)
            return n.name;
    return nullptr;
}

// Names must match exactly, capitals included; other text is tried as a number.
bool windowIdFromText(const std::string& text, int& id) {
    std::string t = trim(text);
    for (const auto& n : panelNames)
        if (t == n.name) {
            id = n.id;
            return true;
        }
    return parseInt(t, id);
}

bool parsePanelConfig(const std::string& text, const std::string& file, PanelConfig& config,
                      std::string& error) {
    // Starts from an empty configuration, so nothing of an earlier parse survives, its warnings
    // included.
    config = PanelConfig{};
    config.file = file;
    size_t next = 0; // where the next line starts
    std::string raw;
    int lineNumber = 0;
    int gaugeCount = 0;
    // Each window's gauge numbers with their lines, for the numbering check.
    std::vector<std::vector<std::pair<int, int>>> numbering;
    // At most one of window, other and inTitles is set at a time; with none set, the reader is
    // still ahead of the first section. Both pointers aim into vectors that grow at a section
    // header, where they are reset first.
    WindowConfig* window = nullptr;
    ConfigSection* other = nullptr;
    bool inTitles = false;
    std::set<int> numbers;
    std::map<std::string, int> gaugeKeys; // of the current window, with their lines
    std::map<int, std::string> titles;
    // Takes the line from lineNumber at the moment of the call, so the checks after the loop set
    // lineNumber before they report. It empties the windows, so a failed parse leaves no half-read
    // panel, and returns false for the caller to pass on.
    auto fail = [&](const std::string& problem) {
        error = file + ":" + std::to_string(lineNumber) + ": " + problem;
        config.windows.clear();
        return false;
    };
    auto warn = [&](const std::string& problem) {
        config.warnings.push_back(file + ":" + std::to_string(lineNumber) +
                                  ": warning: " + problem);
    };
    while (nextLine(text, next, raw)) {
        ++lineNumber;
        // Windows editors save UTF-8 with a byte-order mark.
        if (lineNumber == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0)
            raw.erase(0, 3);
        std::string line = trim(raw);
        // Comments count only as whole lines: a ';' or "//" after a value stays part of the value.
        if (line.empty() || line[0] == ';' || line.rfind("//", 0) == 0)
            continue;
        if (line[0] == '[') {
            // A lone "[" fails here too, so the name below is cut from at least two characters.
            if (line.back() != ']')
                return fail("section header without ']'");
            std::string name = lowerCase(trim(line.substr(1, line.size() - 2)));
            window = nullptr;
            other = nullptr;
            // Keys are unique within a window, so each window may have its own gauge00.
            gaugeKeys.clear();
            inTitles = name == "window titles";
            // Any section whose name starts with "window", the titles apart, must go on with a
            // number; one that does not is an error and is not kept among the other sections.
            if (name.rfind("window", 0) != 0 && !inTitles) {
                config.otherSections.push_back({lineNumber, trim(line.substr(1, line.size() - 2))});
                other = &config.otherSections.back();
            } else if (!inTitles) {
                int number = 0;
                if (!parseInt(name.substr(6), number) || number < 0 || number > 99)
                    return fail("bad window section [" + line.substr(1, line.size() - 2) + "]");
                // Compares the parsed number, not the header's text.
                if (!numbers.insert(number).second)
                    return fail("window " + std::to_string(number) + " defined twice");
                config.windows.push_back({});
                // Grows together with config.windows, so the same index names the same window in
                // both.
                numbering.emplace_back();
                window = &config.windows.back();
                window->number = number;
                window->line = lineNumber;
                // Without an ident, a window gets an id of its own outside the named panels.
                window->id = number == 0 ? 0 : 1000 + number;
            }
            continue;
        }
        // Splits at the first '=', so a value may hold more of them. This comes before the section
        // is looked at, so a line without '=' is an error in the simulator's sections as well.
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            return fail("expected key=value");
        std::string key = lowerCase(trim(line.substr(0, eq)));
        std::string value = trim(line.substr(eq + 1));
        if (inTitles) {
            int n = 0;
            if (key.rfind("window", 0) != 0 || !parseInt(key.substr(6), n))
                return fail("bad window title key \"" + key + "\"");
            // Kept by window number until all windows are read; the last title given for a number
            // wins, and one for a window that does not exist is dropped.
            titles[n] = value; // the titles section usually comes before the windows
            continue;
        }
        // Entries ahead of the first section have nowhere to go and are passed over.
        if (window == nullptr) {
            if (other != nullptr) // other sections belong to the simulator
                other->entries.push_back({lineNumber, key, value});
            continue;
        }
        if (key == "size_mm") {
            auto parts = split(value, ',', 2);
            // Zero is refused here, which lets a width of 0 after the loop mean that size_mm was
            // not given.
            if (parts.size() != 2 || !parseInt(parts[0], window->width) ||
                !parseInt(parts[1], window->height) || window->width <= 0 || window->height <= 0)
                return fail("bad size_mm \"" + value + "\": expected width,height");
            if (window->width > maxPicturePixels || window->height > maxPicturePixels)
                return fail("size_mm " + value + " is larger than a picture can hold (" +
                            std::to_string(maxPicturePixels) + " a side)");
        } else if (key == "ident") {
            if (!windowIdFromText(value, window->id))
                return fail("bad ident \"" + value + "\": expected a panel name or number");
        } else if (key == "visible") {
            int v = 0;
            if (!parseInt(value, v) || (v != 0 && v != 1))
                return fail("bad visible \"" + value + "\": expected 0 or 1");
            window->visible = v == 1;
        } else if (key == "file") {
            window->background = value;
        } else if (key == "position") {
            if (!parseInt(value, window->position) || window->position < 0 || window->position > 8)
                return fail("bad position \"" + value + "\": expected 0 to 8");
        } else if (key == "window_size_ratio") {
            if (!parseDouble(value, window->sizeRatio) || window->sizeRatio <= 0)
                return fail("bad window_size_ratio \"" + value + "\": expected a number above 0");
        } else if (key.rfind("gauge", 0) == 0) {
            int n = 0;
            std::string digits = key.substr(5);
            // The digit test keeps signs and inner spaces away from parseInt. A key such as
            // "gauge_x" is therefore an error and does not land in otherKeys.
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
                !parseInt(digits, n))
                return fail("bad gauge key \"" + key + "\": expected gauge and a number, gauge00");
            // An INI reader finds the first of two equal keys; the later one never loads.
            auto [first, added] = gaugeKeys.emplace(key, lineNumber);
            // emplace keeps the first entry, so a third repeat still names the first line. Keys
            // are compared as text: gauge1 and gauge01 differ and are both placed. The repeat is
            // left before its value is read, so a malformed one does not fail the file and does
            // not count towards the limit.
            if (!added) {
                warn(key + " repeats the key of line " + std::to_string(first->second) +
                     ": the first one is placed, this one ignored");
                continue;
            }
            // Six parts at most: Module!Gauge, x, y, width, height and the parameters, which may
            // hold commas of their own.
            auto parts = split(value, ',', 6);
            GaugeLine g;
            g.line = lineNumber;
            // Looked for in the first part alone, so a '!' in the parameters has no effect.
            auto bang = parts[0].find('!');
            if (bang == std::string::npos)
                return fail("expected Module!Gauge, found \"" + trim(parts[0]) + "\"");
            g.module = trim(parts[0].substr(0, bang));
            g.gauge = trim(parts[0].substr(bang + 1));
            if (g.module.empty() || g.gauge.empty())
                return fail("expected Module!Gauge, found \"" + trim(parts[0]) + "\"");
            if (parts.size() < 3)
                return fail("gauge line needs at least x and y");
            // Part i fills fields[i - 1], so "M!G,10,20" sets x and y and leaves width and height
            // as GaugeLine starts them.
            int* fields[] = {&g.x, &g.y, &g.width, &g.height};
            const char* names[] = {"x", "y", "width", "height"};
            for (size_t i = 1; i < parts.size() && i <= 4; ++i) {
                // A written 0 passes: checkPlacements takes a width or height of 0 as a request
                // for the gauge's own size.
                if (!parseInt(parts[i], *fields[i - 1]) || *fields[i - 1] < 0)
                    return fail("bad number \"" + trim(parts[i]) + "\" in gauge line");
                if (*fields[i - 1] > maxPicturePixels)
                    return fail(std::string(names[i - 1]) + " " + trim(parts[i]) +
                                " is beyond what a picture can hold (" +
                                std::to_string(maxPicturePixels) + " a side)");
            }
            // Parameters are read from the sixth place alone, so a line that has them must give
            // width and height too.
            if (parts.size() == 6)
                g.parameters = trim(parts[5]);
            // Counts over all windows together, not per window.
            if (++gaugeCount > maxPanelGauges)
                return fail("more than " + std::to_string(maxPanelGauges) +
                            " gauges: no panel needs so many");
            window->gauges.push_back(g);
            numbering.back().push_back({n, lineNumber});
        } else {
            window->otherKeys.push_back({lineNumber, key, value});
        }
    }
    if (config.windows.empty()) {
        lineNumber = 0;
        return fail("no [WindowNN] section");
    }
    // Done after the loop so that titles may stand before or after their windows.
    for (WindowConfig& w : config.windows)
        if (auto t = titles.find(w.number); t != titles.end())
            w.title = t->second;
    // What the simulator does at a gap in the numbers is not known to us: it may read a
    // window's gauges from gauge00 up to the first number missing and no further.
    for (size_t i = 0; i < config.windows.size(); ++i) {
        auto& numbers = numbering[i];
        // Sorts by number, then by line, so gauges written out of order do not look like gaps.
        std::sort(numbers.begin(), numbers.end());
        int expected = 0;
        for (auto [number, line] : numbers) {
            // With 0, 1 and 4, expected is 2 at number 4, and the warning says that gauge02 to
            // gauge03 are missing. expected then moves on to 5, so a gap is told once, at the
            // gauge after it. An equal number, from gauge1 beside gauge01, is no gap.
            if (number > expected) {
                lineNumber = line;
                std::string missing = expected + 1 == number
                                          ? gaugeKey(expected)
                                          : gaugeKey(expected) + " to " + gaugeKey(number - 1);
                warn(gaugeKey(number) + " follows a gap in the window's numbers (no " + missing +
                     "): the simulator may stop reading the window's gauges at the gap");
            }
            expected = number + 1;
        }
    }
    // Waits for the end because size_mm may stand anywhere in its window; the error points at the
    // window's header line.
    for (const WindowConfig& w : config.windows)
        if (w.width == 0) {
            lineNumber = w.line;
            return fail("window " + std::to_string(w.number) + " has no size_mm");
        }
    return true;
}

// A relative background is taken from the directory of the panel file, not from the working
// directory: "bg.bmp" named in "panels/a.cfg" is looked for in "panels". Empty when the window has
// no background.
std::string backgroundPath(const PanelConfig& config, const WindowConfig& window) {
    if (window.background.empty())
        return "";
    std::filesystem::path file = window.background;
    if (file.is_absolute())
        return file.string();
    return (std::filesystem::path(config.file).parent_path() / file).string();
}

// Adds warnings and changes nothing else in config, so the GaugeLine pointers in the boxes stay
// good throughout. Findings are collected first and put into words after sorting, because the
// sweep meets gauges by position and not by line.
void checkPlacements(PanelConfig& config, const NativeSize& nativeSize) {
    struct Box {
        const GaugeLine* line;
        int64_t x, y, width, height;
    };
    // A warning's place in the order they are told in: by gauge, its "outside" before its
    // overlaps, those in the order of the gauges they overlap.
    struct Finding {
        size_t window, gauge;
        int64_t earlier; // -1: outside its window
    };
    std::vector<std::vector<Box>> windows;
    std::vector<Finding> findings;
    for (size_t wi = 0; wi < config.windows.size(); ++wi) {
        const WindowConfig& w = config.windows[wi];
        std::vector<Box>& boxes = windows.emplace_back();
        for (const GaugeLine& g : w.gauges) {
            int64_t width = g.width, height = g.height;
            int ownWidth = 0, ownHeight = 0;
            // Asks for the gauge's own size only when the line leaves a side open. If none can be
            // had, the open side stays 0.
            if ((width == 0 || height == 0) && nativeSize(g, ownWidth, ownHeight)) {
                if (width == 0)
                    width = ownWidth;
                // With own size 200x50 and a width of 100 given, the height becomes 100 * 50 / 200
                // = 25. When the height alone is given, the width is the gauge's own, unscaled.
                // The test of ownWidth guards the division.
                if (height == 0 && ownWidth > 0)
                    height = width * ownHeight / ownWidth; // the gauge keeps its proportions
            }
            // Only the right and bottom edges are tested, since the parser refuses negative x and
            // y. Touching the window's edge is still inside. boxes.size() is this gauge's index,
            // as its box is added just below.
            if (g.x + width > w.width || g.y + height > w.height)
                findings.push_back({wi, boxes.size(), -1});
            boxes.push_back({&g, g.x, g.y, width, height});
        }
        // Overlaps by a sweep from left to right: a box is compared only with those whose
        // horizontal span it reaches, not with every gauge of the window.
        std::vector<size_t> byLeft(boxes.size());
        for (size_t i = 0; i < byLeft.size(); ++i)
            byLeft[i] = i;
        std::stable_sort(byLeft.begin(), byLeft.end(),
                         [&](size_t a, size_t b) { return boxes[a].x < boxes[b].x; });
        std::vector<size_t> reaching;
        for (size_t i : byLeft) {
            const Box& g = boxes[i];
            // Boxes come in order of x, so one that ends at or before this left edge cannot meet a
            // later box either. With A at 0 to 50, B at 40 to 90 and C starting at 60, A is
            // dropped at C, and C is compared with B alone.
            std::erase_if(reaching, [&](size_t j) { return boxes[j].x + boxes[j].width <= g.x; });
            for (size_t j : reaching) {
                const Box& b = boxes[j];
                // The comparisons are strict, so gauges that share an edge do not overlap. The
                // pair is filed under the gauge listed later, whichever of the two the sweep
                // reached first.
                if (g.x < b.x + b.width && b.x < g.x + g.width && g.y < b.y + b.height &&
                    b.y < g.y + g.height)
                    findings.push_back({wi, std::max(i, j), static_cast<int64_t>(std::min(i, j))});
            }
            reaching.push_back(i);
        }
    }
    // The -1 of an outside finding sorts ahead of the index of any overlapped gauge.
    std::sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return std::tie(a.window, a.gauge, a.earlier) < std::tie(b.window, b.gauge, b.earlier);
    });
    // Overlaps are found in pairs, so ten gauges on one spot give 45 findings; the limit keeps
    // such a panel from flooding the list.
    size_t told = std::min(findings.size(), maxPlacementWarnings);
    for (size_t i = 0; i < told; ++i) {
        const Finding& f = findings[i];
        const WindowConfig& w = config.windows[f.window];
        const Box& g = windows[f.window][f.gauge];
        auto where =
            config.file + ":" + std::to_string(g.line->line) + ": warning: " + g.line->gauge;
        if (f.earlier < 0)
            config.warnings.push_back(
                where + " (" + std::to_string(g.x) + "," + std::to_string(g.y) + " " +
                std::to_string(g.width) + "x" + std::to_string(g.height) + ") stands outside its " +
                std::to_string(w.width) + "x" + std::to_string(w.height) + " window");
        else
            config.warnings.push_back(where + " overlaps " +
                                      windows[f.window][f.earlier].line->gauge + " of line " +
                                      std::to_string(windows[f.window][f.earlier].line->line));
    }
    // Carries no line number, which is how lineOf in the panel check knows to put it last.
    if (findings.size() > told)
        config.warnings.push_back(config.file + ": warning: and " +
                                  std::to_string(findings.size() - told) +
                                  " more gauges overlapping or outside their windows");
}

// A file that cannot be read leaves config as it was, since the parse is then not started. The
// path becomes config.file, from which backgroundPath takes the directory.
bool readPanelConfig(const std::string& path, PanelConfig& config, std::string& error) {
    std::string text;
    return readTextFile(path, text, error) && parsePanelConfig(text, path, config, error);
}

} // namespace host
