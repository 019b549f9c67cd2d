// The readouts' text memo: whatever came before, an element's buffer holds exactly what
// snprintf(buffer, chars + 1, format, value) writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "gauges/common/text_memo.h"

namespace {

struct Readout {
    TextString element = {.h = {.kind = kindTextString}};
    char buffer[64];
    explicit Readout(int chars) {
        element.chars = chars;
        element.buffer = buffer;
    }
};

std::string expected(int chars, const char* format, double value) {
    char text[64];
    std::snprintf(text, static_cast<size_t>(chars) + 1, format, value);
    return text;
}

TEST(TextMemo, EveryWriteIsWhatSnprintfWrites) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Repeats, values that round alike, the two zeros, NaN, and texts longer than the field
    // and than what the memo keeps.
    const double values[] = {7.4, 7.4, 7.6,  359.6, 359.6, 0.0, -0.0,  0.0,   -0.4,   nan,
                             nan, inf, -inf, 1e40,  1e40,  12,  99.95, 99.94, 1234.5, 7.4};
    const struct {
        int chars;
        const char* format;
    } fields[] = {{3, "%03.0f"}, {4, "%04.0f"}, {4, "%-4.1f"}, {2, "%02.0f"}, {40, "%04.0f"}};
    for (const auto& f : fields) {
        Readout a(f.chars), b(f.chars);
        for (double v : values) {
            // Two elements in turn, the second on the negated value: neither sees the other's.
            writeFormatted(&a.element, f.format, v);
            writeFormatted(&b.element, f.format, -v);
            EXPECT_EQ(a.buffer, expected(f.chars, f.format, v)) << f.format << " " << v;
            EXPECT_EQ(b.buffer, expected(f.chars, f.format, -v)) << f.format << " " << -v;
        }
    }
}

TEST(TextMemo, OneElementUnderTwoFormatsGivesEachItsOwnText) {
    Readout r(4);
    for (double v : {99.97, 99.97, 42.0}) {
        int length = 0;
        EXPECT_EQ(std::string(memoFormat(&r.element.h, "%-4.1f", v, &length)),
                  expected(31, "%-4.1f", v));
        EXPECT_EQ(std::string(memoFormat(&r.element.h, "%04.0f", v, &length)),
                  expected(31, "%04.0f", v));
        EXPECT_EQ(length, 4);
    }
}

TEST(TextMemo, FixedTextsAreCutToTheField) {
    Readout r(2);
    copyText(&r.element, "MIN", 3);
    EXPECT_STREQ(r.buffer, "MI");
    copyText(&r.element, "K", 1);
    EXPECT_STREQ(r.buffer, "K");
}

} // namespace
