// Reading of a gauge's parameter text: options are keys found anywhere in the text, each followed
// directly by its value; whatever stands after the first comment character ('/', '#' or the
// apostrophe) does not count.
//
// Option keys of the module's gauges:
//   "1" .. "4"           engine gauges: the engine shown ("1" wins)
//   "b" "h" "a" "o" "c" "t" "p"   the nine window toggles: picture, tooltip, window events
//   "t" first, " ", "f" "r" "g" "b"   Registration: text, font, colour
//   "MMO_"               Machmeter: limit Mach number
//   "s"                  Radio_Altimeter: height call-outs
#pragma once

#include <cstdint>

#include "model/records.h"

// 1 for '/', '#' and the apostrophe. Inline: the registration plate tests every character of
// its text on every frame.
inline int32_t isCommentCharacter(char c) {
    return c == '/' || c == '#' || c == '\'';
}

// The key's first occurrence in the text, or null when there is none or a comment character
// stands before it.
const char* findToken(const char* text, const char* key);

// 1 if the key is found in the header's parameter text, else 0.
int32_t hasToken(const GaugeHeader* gauge, const char* key);

// Replaces *out by the decimal number right after the key (0 when none follows); leaves it as it
// was when there is no header, no text or no such key.
void readNumber(const GaugeHeader* gauge, const char* key, double* out);

// The leading decimal integer of a text, read as the C library reads one (white space, sign,
// digits; 0 when there is none), but safe for any length: a number beyond the 32-bit range
// saturates at INT32_MIN or INT32_MAX and the result is 0. Otherwise the result is 1.
int32_t leadingInteger(const char* text, int32_t* value);

// A window name of the host's table or a window number; -1 for a null or empty value and for a
// number beyond the 32-bit range.
int32_t windowIdFromName(const char* value);

// A tooltip name of the host's table or a help id of 40960 or more; 0 for anything else.
int32_t helpIdFromName(const char* value);
