/*
 * Finds, adds, rewrites and removes single lines of a configuration held in one string, and moves
 * that string from and to disk. Each edit splits the text afresh and changes the string in place.
 * Line numbers in an already parsed PanelConfig go stale once a line is added or removed, so the
 * text must be parsed again before another edit relies on them. Files are read and written in
 * binary, which carries the line endings through unchanged.
 */
#include "host/core/panel_edit.h"

#include "host/core/text.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace host {

namespace {

// The lines of a text, each with its ending ("\r\n", "\n" or none for the last).
struct Line {
    // Offsets into the text, not copies: they hold only until the text is next changed. length
    // leaves the ending out.
    size_t start, length, endingLength;
};
// "a\r\nb" gives {0, 1, 2} and {3, 1, 0}. A final newline opens no further line, and an empty text
// has no lines.
std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back({start, text.size() - start, 0});
            break;
        }
        size_t length = nl - start, ending = 1;
        // Without the length test, a newline at the very start of the text would make this read
        // before it.
        if (length > 0 && text[nl - 1] == '\r') {
            --length;
            ending = 2;
        }
        lines.push_back({start, length, ending});
        start = nl + 1;
    }
    return lines;
}

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

} // namespace

std::string gaugeLineText(const std::string& key, const GaugeLine& g) {
    std::ostringstream out;
    out << key << "=" << g.module << "!" << g.gauge << ", " << g.x << ", " << g.y;
    // Fields go by position, so parameters need a width and height before them: where the gauge
    // gives neither, "0, 0" is written.
    if (g.width > 0 || g.height > 0 || !g.parameters.empty())
        out << ", " << g.width << ", " << g.height;
    if (!g.parameters.empty())
        out << ", " << g.parameters;
    return out.str();
}

bool replaceLine(std::string& text, int line, const std::string& what) {
    std::vector<Line> lines = splitLines(text);
    if (line < 1 || static_cast<size_t>(line) > lines.size())
        return false;
    const Line& l = lines[static_cast<size_t>(line - 1)];
    text.replace(l.start, l.length, what);
    return true;
}

bool removeLine(std::string& text, int line) {
    std::vector<Line> lines = splitLines(text);
    if (line < 1 || static_cast<size_t>(line) > lines.size())
        return false;
    const Line& l = lines[static_cast<size_t>(line - 1)];
    // The ending goes with the line, or a blank line would stay behind.
    text.erase(l.start, l.length + l.endingLength);
    return true;
}

std::string gaugeKey(const std::string& text, int line) {
    std::vector<Line> lines = splitLines(text);
    if (line < 1 || static_cast<size_t>(line) > lines.size())
        return {};
    const Line& l = lines[static_cast<size_t>(line - 1)];
    std::string s = text.substr(l.start, l.length);
    size_t eq = s.find('=');
    return eq == std::string::npos ? std::string() : trimmed(s.substr(0, eq));
}

// config must have been parsed from this very text: the header and gauge positions come from its
// line numbers, not from a new search.
int addGaugeLine(std::string& text, const PanelConfig& config, int window, const GaugeLine& gauge,
                 std::string* keyOut) {
    const WindowConfig* w = nullptr;
    for (const WindowConfig& c : config.windows)
        if (c.number == window)
            w = &c;
    if (w == nullptr)
        return 0;
    std::vector<Line> lines = splitLines(text);
    // The window's section runs from its header to the next section's.
    size_t end = lines.size();
    for (size_t i = static_cast<size_t>(w->line); i < lines.size(); ++i) {
        std::string s = trimmed(text.substr(lines[i].start, lines[i].length));
        if (!s.empty() && s[0] == '[') {
            end = i;
            break;
        }
    }
    // After its last gauge line, else after its last line that is not blank or a comment.
    size_t after = static_cast<size_t>(w->line); // line numbers from 1: index of the next line
    // One above the highest number in use: gauge00 and gauge05 give gauge06, the gap stays
    // unfilled. A window without gauges starts at gauge00.
    int next = 0;
    for (const GaugeLine& g : w->gauges) {
        after = std::max(after, static_cast<size_t>(g.line));
        std::string key = lowerCase(gaugeKey(text, g.line));
        if (key.size() > 5 && key.starts_with("gauge"))
            next = std::max(next, std::atoi(key.c_str() + 5) + 1);
    }
    if (w->gauges.empty())
        for (size_t i = static_cast<size_t>(w->line); i < end; ++i) {
            std::string s = trimmed(text.substr(lines[i].start, lines[i].length));
            if (!s.empty() && !s.starts_with("//") && s[0] != ';')
                after = i + 1;
        }
    char key[16];
    std::snprintf(key, sizeof key, "gauge%02d", next);
    if (keyOut != nullptr)
        *keyOut = key;
    // Ended as the file's first line is.
    std::string ending = "\n";
    if (!lines.empty() && lines[0].endingLength == 2)
        ending = "\r\n";
    std::string added = gaugeLineText(key, gauge);
    size_t at;
    if (after >= lines.size()) {
        at = text.size();
        if (!lines.empty() && lines.back().endingLength == 0)
            added = ending + added; // the last line had no ending
        else
            added += ending;
    } else {
        at = lines[after].start;
        added += ending;
    }
    text.insert(at, added);
    return static_cast<int>(after) + 1;
}

bool readWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    // An empty file sets the fail bit of s, not of in, so it still counts as read, with an empty
    // text.
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

bool savePanelText(const std::string& path, const std::string& text, std::string& error) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // In the target's own folder, so that the rename stays within one file system.
    fs::path temporary = folder / ("." + target.filename().string() + ".saving");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text may fail only when it reaches the disk, so it is flushed before the stream
        // is tested.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code e;
    if (fs::exists(target, e)) {
        // A copy, not a move: the target stays in place until the rename replaces it.
        fs::copy_file(target, target.string() + ".bak", fs::copy_options::overwrite_existing, e);
        if (e) {
            error = "cannot keep " + target.string() + ".bak: " + e.message();
            fs::remove(temporary, e);
            return false;
        }
    }
    fs::rename(temporary, target, e);
    if (e) {
        error = "cannot replace " + target.string() + ": " + e.message();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

} // namespace host
