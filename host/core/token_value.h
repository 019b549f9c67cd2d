// A variable and its value as a person writes them, on the command line (--set), in a scripted
// flight (set, ramp) or in the studio: the variable by its id or by its name in model/tokens.h,
// the value as a number with, where the table knows the variable's unit, a unit suffix.
//
//   61=180  airspeed=180  airspeed=180kt  vertical_speed=-1500fpm  left_main_level=0.5
//
// By id a bare number is the value the module reads, in the table's raw unit, as it always was.
// By name a bare number is in the unit the table names without its scale ("1/256 m/s" is read
// in m/s, "1/8388608 full" as a fraction of full); a suffix converts from another unit of the
// same kind. A switch ("0 or 1") also takes on and off. A radio's binary-coded decimal word is
// written by name as the radio shows it: com1_frequency=118.5 (or 118.50MHz) is 0x1850,
// adf_khz=344 is 0x0344, squawk=7700 is 0x7700.
#pragma once

#include <cstdint>
#include <string>

namespace host {

struct TokenValue {
    int32_t token = 0;
    double value = 0; // what the variable store holds
};

// A variable by its whole id above 0 or its name; false with problem saying why.
bool parseTokenName(const std::string& word, int32_t& token, std::string& problem);
// The value for the token, written as above; byName says how a bare number is read.
bool parseTokenValueText(int32_t token, bool byName, const std::string& word, double& value,
                         std::string& problem);
// NAME=VALUE or ID=VALUE, no blanks.
bool parseTokenValue(const std::string& text, TokenValue& result, std::string& problem);
// The unit suffixes the token's value takes, for help and messages: "kt, km/h, mph", or "".
std::string unitSuffixes(int32_t token);

} // namespace host
