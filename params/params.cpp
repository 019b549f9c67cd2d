/*
 * Finds options in a gauge's parameter text and turns option values into numbers, window ids and
 * help ids. findToken does the searching for hasToken and readNumber, and returns a pointer into
 * the caller's text rather than a copy. The two name functions try their table of names first and
 * fall back on leadingInteger. Nothing here changes the text or keeps state between calls.
 */
#include "params/params.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>

struct NamedId {
    const char* name;
    int32_t id;
};

// Tried in this order; a name matches only at the start of the value.
static const NamedId windowNames[] = {
    {"MAIN_PANEL", 0},          {"RADIO_STACK_PANEL", 50},    {"COMPASS_PANEL", 75},
    {"ANNUNCIATOR_PANEL", 125}, {"ANNUNCIATOR2_PANEL", 150},  {"COLLECTIVE_PANEL", 200},
    {"THROTTLE_PANEL", 10},     {"MINI_CONTROLS_PANEL", 100}, {"IFR_MAIN_PANEL", 175},
    {"GPS_PANEL", 225},         {"OVERHEAD_PANEL", 250},
};

static const NamedId tooltipNames[] = {
    {"TOGGLE_RADIO_WINDOW", 43910},    {"TOGGLE_GPS_WINDOW", 43911},
    {"TOGGLE_THROTTLE_WINDOW", 43912}, {"TOGGLE_COMPASS_WINDOW", 43913},
    {"TOGGLE_FUEL_WINDOW", 43914},     {"TOGGLE_COLLECTIVE_WINDOW", 43915},
};

// Help ids below this are not the host's tooltip texts.
constexpr int32_t firstHostHelpId = 40960;

const char* findToken(const char* text, const char* key) {
    if (text == nullptr || key == nullptr)
        return nullptr;
    const char* found = std::strstr(text, key);
    if (found == nullptr)
        return nullptr;
    // The scan stops short of the key, so a comment character within the key itself does not
    // count.
    for (const char* c = text; c < found; ++c)
        if (isCommentCharacter(*c))
            return nullptr;
    return found;
}

int32_t hasToken(const GaugeHeader* gauge, const char* key) {
    return gauge != nullptr && findToken(gauge->parameters, key) != nullptr ? 1 : 0;
}

void readNumber(const GaugeHeader* gauge, const char* key, double* out) {
    if (gauge == nullptr || gauge->parameters == nullptr || gauge->parameters[0] == '\0' ||
        out == nullptr)
        return;
    const char* found = findToken(gauge->parameters, key);
    // strtod stops at the first character that cannot continue the number, so other options may
    // follow: "MMO_0.8 s" gives 0.8.
    if (found != nullptr)
        *out = std::strtod(found + std::strlen(key), nullptr);
}

int32_t leadingInteger(const char* text, int32_t* value) {
    *value = 0;
    if (text == nullptr)
        return 1;
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // The magnitude stops growing at the first digit that leaves the 32-bit range.
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    int64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        // Checking after each digit keeps the magnitude far below the 64-bit limit. -2147483648
        // still passes, as the negative limit is one larger.
        if (magnitude > limit) {
            *value = negative ? INT32_MIN : INT32_MAX;
            return 0;
        }
    }
    *value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return 1;
}

// The id of the table name the value begins with, or null.
static const NamedId* nameAtStart(const char* value, const NamedId* table, size_t count) {
    // Only the name's own length is compared, so "MAIN_PANEL2" also matches MAIN_PANEL.
    for (size_t i = 0; i < count; ++i)
        if (std::strncmp(value, table[i].name, std::strlen(table[i].name)) == 0)
            return &table[i];
    return nullptr;
}

int32_t windowIdFromName(const char* value) {
    if (value == nullptr || value[0] == '\0')
        return -1;
    const NamedId* named = nameAtStart(value, windowNames, std::size(windowNames));
    if (named != nullptr)
        return named->id;
    int32_t id;
    // Text with neither a known name nor digits reads as 0, the same id as MAIN_PANEL.
    return leadingInteger(value, &id) ? id : -1;
}

int32_t helpIdFromName(const char* value) {
    if (value == nullptr || value[0] == '\0')
        return 0;
    const NamedId* named = nameAtStart(value, tooltipNames, std::size(tooltipNames));
    if (named != nullptr)
        return named->id;
    int32_t id;
    // "43910" is kept, while "123" is below the first host id and gives 0.
    return leadingInteger(value, &id) && id >= firstHostHelpId ? id : 0;
}
