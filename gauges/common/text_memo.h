// Readout texts written once per change: a text element shows the same value frame after frame,
// and formatting it anew each time is most of what the gauges do in a frame.
#pragma once

#include "model/records.h"

// The value formatted with the printf format (a single double conversion), and its full length
// in *length as snprintf reports it. The text is kept per element: the same element, format
// and value (bit for bit) give the kept text back without formatting again. Only the first
// memoTextMax characters are kept; a longer text comes back cut there.
constexpr int memoTextMax = 31;
const char* memoFormat(const ElementHeader* element, const char* format, double value, int* length);

// The element's buffer set to at most its character count of the text, ended, as
// snprintf(buffer, chars + 1, "%s", text) leaves it.
void copyText(TextString* text, const char* source, int length);

// The value formatted into the element's buffer, cut to its character count, as
// snprintf(buffer, chars + 1, format, value) leaves it.
void writeFormatted(TextString* text, const char* format, double value);
