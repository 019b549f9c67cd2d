// What the gauge reference says of each gauge that the module cannot: what it shows, and its
// parameter text options with an example.
#pragma once

#include <string>

namespace host {

struct GaugeNote {
    const char* gauge;
    const char* shows;     // one or two sentences
    const char* options;   // its parameter text, or "" for none
    const char* example;   // a parameter text to place it with, used for its pictures; "" for none
    const char* dial = ""; // what its needles' scale runs over, in the pilot's units; "" for none
};

// The note of a gauge, or null when the table has none.
const GaugeNote* gaugeNote(const std::string& gauge);
// Every note, in the table's order.
const GaugeNote* gaugeNotesBegin();
const GaugeNote* gaugeNotesEnd();

} // namespace host
