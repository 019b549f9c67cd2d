#include "gauges/common/text_memo.h"

#include <cstdio>
#include <cstring>

// Enough for every text element of a panel that places each readout gauge a few times; past
// that, texts are formatted every time.
constexpr int memoSlots = 48;

struct TextMemo {
    const ElementHeader* element;
    const char* format;
    double value;
    int length;
    char text[memoTextMax + 1];
};

static TextMemo textMemos[memoSlots];
static int textMemosUsed = 0;

static TextMemo* memoOf(const ElementHeader* element) {
    for (int i = 0; i < textMemosUsed; ++i)
        if (textMemos[i].element == element)
            return &textMemos[i];
    if (textMemosUsed == memoSlots)
        return nullptr;
    TextMemo* memo = &textMemos[textMemosUsed++];
    memo->element = element;
    memo->format = nullptr;
    return memo;
}

static char unkeptText[memoTextMax + 1];

const char* memoFormat(const ElementHeader* element, const char* format, double value,
                       int* length) {
    TextMemo* memo = memoOf(element);
    if (memo == nullptr) {
        *length = std::snprintf(unkeptText, sizeof unkeptText, format, value);
        return unkeptText;
    }
    // Bit for bit: -0 and 0 print differently, and a NaN never equals itself.
    if (memo->format != format || std::memcmp(&memo->value, &value, sizeof value) != 0) {
        memo->format = format;
        memo->value = value;
        memo->length = std::snprintf(memo->text, sizeof memo->text, format, value);
    }
    *length = memo->length;
    return memo->text;
}

void copyText(TextString* text, const char* source, int length) {
    if (text->buffer == nullptr || text->chars < 0)
        return;
    int n = length < 0 ? 0 : length < text->chars ? length : text->chars;
    // Readouts are a few characters: copied here, without a call into the C library.
    for (int i = 0; i < n; ++i)
        text->buffer[i] = source[i];
    text->buffer[n] = '\0';
}

void writeFormatted(TextString* text, const char* format, double value) {
    if (text->buffer == nullptr || text->chars < 0)
        return;
    if (text->chars > memoTextMax) {
        std::snprintf(text->buffer, static_cast<size_t>(text->chars) + 1, format, value);
        return;
    }
    int length = 0;
    const char* formatted = memoFormat(&text->h, format, value, &length);
    copyText(text, formatted, length);
}
