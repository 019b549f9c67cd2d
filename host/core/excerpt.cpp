/*
 * Makes text from outside fit to print, and finds the candidate nearest to a mistyped name.
 * excerpt and printable both go through escaped, which walks the text one UTF-8 character at a
 * time by way of decode and reports where it stopped, so that its callers can tell whether the
 * text was cut. didYouMean compares folded names by equality, then beginning, then edit distance.
 */
#include "host/core/excerpt.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace host {

namespace {

// Both limits count characters of the input, not bytes or the longer escapes written for them.
constexpr size_t excerptCharacters = 40;
constexpr size_t printableCharacters = 1000;

// The code point of the UTF-8 sequence at text[at] and its length; length 0 for bytes that
// are not one.
uint32_t decode(const std::string& text, size_t at, size_t& length) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b = byte(at);
    size_t n = b < 0x80             ? 1
               : (b & 0xE0) == 0xC0 ? 2
               : (b & 0xF0) == 0xE0 ? 3
               : (b & 0xF8) == 0xF0 ? 4
                                    : 0;
    // Stays 0 on each failing return. Callers must test the length and not the result, because a
    // NUL byte decodes to 0 with length 1.
    length = 0;
    if (n == 0 || at + n > text.size())
        return 0;
    // The shift strips the length bits of the lead byte: for n = 3 the mask is 0x0F, so 0xE2
    // leaves 2.
    uint32_t c = n == 1 ? b : b & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        c = c << 6 | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
    static constexpr uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length: the bytes C0 80 would give 0, below the 0x80 that two bytes
    // must reach, and are refused.
    if (c < least[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0;
    length = n;
    return c;
}

bool mustEscape(uint32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// A name of dashes alone gives npos, which min turns into the size, so the result is empty.
std::string folded(const std::string& s) {
    std::string f = s.substr(std::min(s.find_first_not_of('-'), s.size()));
    for (char& c : f)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return f;
}

// Levenshtein distance in a single row: diagonal keeps the value of the previous row one column to
// the left, which row[j - 1] has already lost.
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The text's first characters, at most limit of them, with what must not reach a terminal
// escaped (and quotes and backslashes too, for a quoted name); at says how far it got.
std::string escaped(const std::string& name, size_t limit, bool quoting, size_t& at) {
    std::string out;
    size_t characters = 0;
    at = 0;
    char escape[16];
    for (; at < name.size() && characters < limit; ++characters) {
        size_t length = 0;
        uint32_t c = decode(name, at, length);
        if (length == 0) {
            // A bad byte is escaped alone and counts as one character; decoding starts afresh at
            // the next byte.
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(name[at]));
            out += escape;
            ++at;
            continue;
        }
        if (quoting && (c == '"' || c == '\\'))
            out += std::string("\\") + static_cast<char>(c);
        else if (mustEscape(c)) {
            // The characters mustEscape picks end at 0xFEFF, so four hex digits hold them.
            std::snprintf(escape, sizeof escape, c < 0x80 ? "\\x%02X" : "\\u%04X", c);
            out += escape;
        } else
            out += name.substr(at, length);
        at += length;
    }
    return out;
}

} // namespace

std::string excerpt(const std::string& name) {
    size_t at = 0;
    std::string out = "\"" + escaped(name, excerptCharacters, true, at);
    // A name of exactly 40 characters ends here too, without the dots.
    if (at == name.size())
        return out + "\"";
    return out + "...\" (" + std::to_string(name.size()) + " bytes)";
}

std::string printable(const std::string& line) {
    size_t at = 0;
    std::string out = escaped(line, printableCharacters, false, at);
    if (at < line.size())
        out += "... (" + std::to_string(line.size()) + " bytes)";
    return out;
}

std::string didYouMean(const std::string& name, const std::vector<std::string>& candidates) {
    // Nothing from a name this long could be meant; and the distance costs its length squared.
    if (name.size() > 100)
        return "";
    std::string n = folded(name);
    const std::string* best = nullptr;
    size_t bestScore = 0;
    for (const std::string& c : candidates) {
        std::string f = folded(c);
        // Lower is better: 0 for the same name, 1 for a beginning, else 1 plus the distance. One
        // edit is allowed up to 7 characters, two from 8. An empty name skips the beginning test,
        // which each candidate would pass.
        size_t score = f == n                             ? 0
                       : !n.empty() && f.rfind(n, 0) == 0 ? 1
                       : editDistance(n, f) <= std::max<size_t>(1, n.size() / 4)
                           ? 1 + editDistance(n, f)
                           : SIZE_MAX;
        // The strict comparison keeps the earlier candidate on a tie, and a candidate spelled
        // exactly like the name is not offered.
        if (score != SIZE_MAX && (best == nullptr || score < bestScore) && c != name) {
            best = &c;
            bestScore = score;
        }
    }
    return best != nullptr ? " (did you mean " + *best + "?)" : "";
}

} // namespace host
