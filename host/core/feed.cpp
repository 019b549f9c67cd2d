// The feed's columns and what each token takes from them, and the feed's clock: quiet, last
// values, malformed lines. Sockets and files are in feed_io.cpp.
#include "host/core/feed.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "host/core/bcd.h"
#include "host/core/sim_model.h"
#include "model/tokens.h"
#include "model/units.h"

namespace host {

namespace {

using enum Column;

// One row a column: its enum value, the name that a recording's first line uses for it, and the
// FlightGear property it comes from. parseFeedHeader matches the names exactly, so renaming one
// makes older recordings lose that column.
constexpr ColumnRow columns[] = {
    {time, "time", "/sim/time/elapsed-sec"},
    {airspeed, "airspeed_kt", "/instrumentation/airspeed-indicator/indicated-speed-kt"},
    {altitude, "altitude_ft", "/instrumentation/altimeter/indicated-altitude-ft"},
    {baro, "baro_inhg", "/instrumentation/altimeter/setting-inhg"},
    {verticalSpeed, "vertical_speed_fpm",
     "/instrumentation/vertical-speed-indicator/indicated-speed-fpm"},
    {pitch, "pitch_deg", "/orientation/pitch-deg"},
    {roll, "roll_deg", "/orientation/roll-deg"},
    {headingTrue, "heading_true_deg", "/orientation/heading-deg"},
    {headingMagnetic, "heading_magnetic_deg", "/orientation/heading-magnetic-deg"},
    {headingIndicated, "heading_indicated_deg",
     "/instrumentation/heading-indicator/indicated-heading-deg"},
    {slipSkid, "slip_skid", "/instrumentation/slip-skid-ball/indicated-slip-skid"},
    {turnRate, "turn_rate", "/instrumentation/turn-indicator/indicated-turn-rate"},
    {mach, "mach", "/velocities/mach"},
    {loadFactor, "load_factor_g", "/accelerations/pilot-g"},
    {onGround, "on_ground", "/gear/gear[0]/wow"},
    {heightAboveGround, "agl_ft", "/position/altitude-agl-ft"},
    {outsideTemperature, "oat_degc", "/environment/temperature-degc"},
    {com1, "com1_mhz", "/instrumentation/comm[0]/frequencies/selected-mhz"},
    {com2, "com2_mhz", "/instrumentation/comm[1]/frequencies/selected-mhz"},
    {nav1, "nav1_mhz", "/instrumentation/nav[0]/frequencies/selected-mhz"},
    {nav2, "nav2_mhz", "/instrumentation/nav[1]/frequencies/selected-mhz"},
    {adf, "adf_khz", "/instrumentation/adf/frequencies/selected-khz"},
    {squawk, "squawk", "/instrumentation/transponder/id-code"},
    {nav1Course, "nav1_course_deg", "/instrumentation/nav[0]/radials/selected-deg"},
    {nav1InRange, "nav1_in_range", "/instrumentation/nav[0]/in-range"},
    {nav1Deflection, "nav1_deflection", "/instrumentation/nav[0]/heading-needle-deflection-norm"},
    {nav1GlideSlopeInRange, "nav1_gs_in_range", "/instrumentation/nav[0]/gs-in-range"},
    {nav1GlideSlopeDeflection, "nav1_gs_deflection",
     "/instrumentation/nav[0]/gs-needle-deflection-norm"},
    {nav1To, "nav1_to", "/instrumentation/nav[0]/to-flag"},
    {nav1From, "nav1_from", "/instrumentation/nav[0]/from-flag"},
    {nav1Bearing, "nav1_bearing_deg", "/instrumentation/nav[0]/heading-deg"},
    {nav2Course, "nav2_course_deg", "/instrumentation/nav[1]/radials/selected-deg"},
    {nav2InRange, "nav2_in_range", "/instrumentation/nav[1]/in-range"},
    {nav2Deflection, "nav2_deflection", "/instrumentation/nav[1]/heading-needle-deflection-norm"},
    {nav2To, "nav2_to", "/instrumentation/nav[1]/to-flag"},
    {nav2From, "nav2_from", "/instrumentation/nav[1]/from-flag"},
    {nav2Bearing, "nav2_bearing_deg", "/instrumentation/nav[1]/heading-deg"},
    {dmeInRange, "dme_in_range", "/instrumentation/dme/in-range"},
    {dmeDistance, "dme_nm", "/instrumentation/dme/indicated-distance-nm"},
    {dmeSpeed, "dme_kt", "/instrumentation/dme/indicated-ground-speed-kt"},
    {dmeTime, "dme_min", "/instrumentation/dme/indicated-time-min"},
    {adfInRange, "adf_in_range", "/instrumentation/adf/in-range"},
    {adfBearing, "adf_bearing_deg", "/instrumentation/adf/indicated-bearing-deg"},
    {markerOuter, "marker_outer", "/instrumentation/marker-beacon/outer"},
    {markerMiddle, "marker_middle", "/instrumentation/marker-beacon/middle"},
    {markerInner, "marker_inner", "/instrumentation/marker-beacon/inner"},
    {flapsHandle, "flaps_handle", "/controls/flight/flaps"},
    {flapsPosition, "flaps_position", "/surface-positions/flap-pos-norm"},
    {gearDown, "gear_down", "/controls/gear/gear-down"},
    {parkingBrake, "parking_brake", "/controls/gear/brake-parking"},
    {headingBug, "heading_bug_deg", "/autopilot/settings/heading-bug-deg"},
};
// The sizes must agree, since inOrder below walks the rows up to columnCount.
static_assert(std::size(columns) == columnCount);
constexpr bool inOrder() {
    for (size_t i = 0; i < columnCount; ++i)
        if (static_cast<size_t>(columns[i].column) != i)
            return false;
    return true;
}
// Keeps a row's index equal to its enum value, so that a column can be looked up in the table by
// its number. A new column needs its row at the same place as its enumerator.
static_assert(inOrder(), "the rows follow the enum");

// Multiplied on the way in and divided on the way back: 29.92 inches give about 1013.2 millibars.
constexpr double millibarsPerInch = 33.8638866667;
// Used for the vertical speed factor below: 1000 feet a minute are 5.08 m/s, or 1300.48 units.
constexpr double metresPerFoot = 0.3048;
// Token 65 counts 1/256 m/s.
constexpr double verticalSpeedUnitsPerFpm = metresPerFoot / 60 * 256;
// FlightGear's ball reads about 1.62 at the end of the tube (the c172p's instrument turns it
// 5.729 degrees a unit, to 9.3); ours ends at 127.
constexpr double slipUnitsPerBall = 127 / 1.62;
// FlightGear's turn rate counts standard-rate turns; the turn needle's table counts degrees a
// second (its 2 MIN mark stands at 3), in 1/256.
constexpr double turnUnitsPerStandardRate = 3 * 256.0;
constexpr double machUnits = 20480;
constexpr double loadFactorUnits = 624;
constexpr double receiverNoBearing = 0x80;
// Scales the flap handle both ways: a feed value of 0.5 is notch 2, and notch 2 goes back as 0.5.
constexpr double flapNotches = 4;
// Means "no value" in every conversion: Feed::frame skips the token and it keeps what it had. NaN
// passes through plain arithmetic by itself, so conversions that only scale need no test. Those
// that compare must look for it first, because any ordering test against NaN is false and would
// pass for a real 0.
const double none = std::nan("");

// fmod keeps the sign of its first argument, hence the correction: a station bearing 10 with
// heading 350 gives -340, which becomes 20. NaN goes through unchanged.
double wrap360(double degrees) {
    double d = std::fmod(degrees, 360);
    return d < 0 ? d + 360 : d;
}
// Read from the sim and not from the feed, so the cockpit's own switch decides which receiver the
// HSI tokens follow, from the next conversion on.
bool nav2Shown(const Sim& sim) {
    return sim.get(tokenNavSource) != 0;
}
// Without the NaN test a missing column would read as a definite 0.
double flag(double value) {
    return std::isnan(value) ? none : value > 0.5 ? 1 : 0;
}
// Both flags must be present. If both are set, to wins.
double toFrom(double to, double from) {
    if (std::isnan(to) || std::isnan(from))
        return none;
    return to > 0.5 ? 1 : from > 0.5 ? -1 : 0;
}
// A whole number of the column, or NaN; never converted from a value an int cannot hold.
double whole(double value, double lowest, double highest) {
    // Written as a negated range test so that NaN fails it as well.
    if (!(value >= lowest && value <= highest))
        return none;
    // The small addition lifts a value such as 241.9999999, left by decimal rounding, to the 242
    // it stands for.
    return std::floor(value + 1e-6);
}
// A radio's word, or NaN for a frequency outside its band (an aircraft without that radio
// sends 0): ours stays.
double radio(double megahertz, double lowest, double highest) {
    // NaN fails both comparisons and so comes out as none. The upper bound is exclusive: 118.0 is
    // a COM frequency and not a NAV one.
    return megahertz >= lowest && megahertz < highest ? double(radioWord(megahertz)) : none;
}
// Band limits in MHz, lowest included and highest excluded.
constexpr double comLowest = 118, comHighest = 137, navLowest = 108, navHighest = 118;

double adfKilohertz(const FeedLine& l) {
    // Whole kHz, with the fraction cut off. Both ADF tokens start from this value, so they agree
    // on where the units end and the tenths begin.
    return whole(l[adf], 100, 1799.9);
}

// clang-format off
constexpr FeedMapping mappings[] = {
    {tokenAirspeed, Owner::feed, "airspeed_kt", "knots",
     [](const FeedLine& l, const Sim&) { return l[airspeed]; }},
    {tokenAltitude, Owner::feed, "altitude_ft", "feet (FlightGear's altimeter, at its setting)",
     [](const FeedLine& l, const Sim&) { return l[altitude]; }},
    {tokenBaroSetting, Owner::changes, "baro_inhg", "inches of mercury x 33.8639: millibars",
     [](const FeedLine& l, const Sim&) { return l[baro] * millibarsPerInch; }},
    {tokenVerticalSpeed, Owner::feed, "vertical_speed_fpm",
     "feet a minute x 0.3048 / 60 x 256: 1/256 m/s",
     [](const FeedLine& l, const Sim&) { return l[verticalSpeed] * verticalSpeedUnitsPerFpm; }},
    {tokenPitch, Owner::feed, "pitch_deg", "sign turned: ours is positive nose down",
     [](const FeedLine& l, const Sim&) { return -l[pitch]; }},
    {tokenBank, Owner::feed, "roll_deg", "sign turned: ours is positive left wing down",
     [](const FeedLine& l, const Sim&) { return -l[roll]; }},
    {tokenMagneticHeading, Owner::feed, "heading_magnetic_deg", "degrees",
     [](const FeedLine& l, const Sim&) { return l[headingMagnetic]; }},
    {tokenHeading, Owner::feed, "heading_indicated_deg", "degrees (the gyro's, with its drift)",
     [](const FeedLine& l, const Sim&) { return l[headingIndicated]; }},
    {tokenSlipBall, Owner::feed, "slip_skid", "x 127 / 1.62 (the tube's ends); ball right positive",
     [](const FeedLine& l, const Sim&) { return l[slipSkid] * slipUnitsPerBall; }},
    {tokenTurnRate, Owner::feed, "turn_rate", "standard-rate turns x 3 x 256; right positive",
     [](const FeedLine& l, const Sim&) { return l[turnRate] * turnUnitsPerStandardRate; }},
    {tokenMach, Owner::feed, "mach", "x 20480",
     [](const FeedLine& l, const Sim&) { return l[mach] * machUnits; }},
    {tokenLoadFactor, Owner::feed, "load_factor_g", "g x 624",
     [](const FeedLine& l, const Sim&) { return l[loadFactor] * loadFactorUnits; }},
    {tokenOnGround, Owner::feed, "on_ground", "0 or 1",
     [](const FeedLine& l, const Sim&) { return flag(l[onGround]); }},
    {tokenRadioAltitude, Owner::feed, "agl_ft", "feet / 3.28084: metres",
     [](const FeedLine& l, const Sim&) { return l[heightAboveGround] / feetPerMetre; }},
    {tokenOutsideTemperature, Owner::feed, "oat_degc", "degrees C",
     [](const FeedLine& l, const Sim&) { return l[outsideTemperature]; }},
    {tokenCom1Frequency, Owner::changes, "com1_mhz", "MHz to the BCD word (118.275: 0x1827)",
     [](const FeedLine& l, const Sim&) { return radio(l[com1], comLowest, comHighest); }},
    {tokenCom2Frequency, Owner::changes, "com2_mhz", "as COM1",
     [](const FeedLine& l, const Sim&) { return radio(l[com2], comLowest, comHighest); }},
    {tokenNav1Frequency, Owner::changes, "nav1_mhz", "as COM1 (111.70: 0x1170)",
     [](const FeedLine& l, const Sim&) { return radio(l[nav1], navLowest, navHighest); }},
    {tokenNav2Frequency, Owner::changes, "nav2_mhz", "as COM1",
     [](const FeedLine& l, const Sim&) { return radio(l[nav2], navLowest, navHighest); }},
    {tokenAdfKilohertz, Owner::changes, "adf_khz", "hundreds, tens and units of kHz, BCD (242: 0x242)",
     [](const FeedLine& l, const Sim&) {
         double khz = adfKilohertz(l);
         // Three digits hold no thousands: 1242.5 kHz gives 242 here, so 0x242, and the missing
         // 1000 travels in the tenths token below.
         return std::isnan(khz) ? none : double(toBcd(int(khz) % 1000, 3));
     }},
    {tokenAdfTenths, Owner::changes, "adf_khz", "tenths of kHz, plus 0x100 from 1000 kHz",
     [](const FeedLine& l, const Sim&) {
         double khz = adfKilohertz(l);
         if (std::isnan(khz))
             return none;
         // For 1242.5 this is 5, and the token becomes 0x105. The fraction can come out a hair
         // below zero when whole rounded up, and floor then gives -1; the clamp makes that 0.
         int tenths = int(std::floor((l[adf] - khz) * 10 + 1e-6));
         return double((khz >= 1000 ? 0x100 : 0) | std::clamp(tenths, 0, 9));
     }},
    {tokenSquawk, Owner::changes, "squawk", "four octal digits to BCD (7000: 0x7000)",
     [](const FeedLine& l, const Sim&) {
         // The code arrives as a decimal number whose digits are the squawk's digits, so it is
         // split by tens and not converted from octal.
         double code = whole(l[squawk], 0, 7777);
         return std::isnan(code) ? none : double(toBcd(int(code), 4));
     }},
    {tokenSelectedCourse, Owner::changes, "nav1_course_deg", "degrees (token 854 follows it)",
     [](const FeedLine& l, const Sim&) { return l[nav1Course]; }},
    {tokenCourse, Owner::feed, "nav2_course_deg", "degrees, while the HSI shows NAV2 (token 848 not 0)",
     [](const FeedLine& l, const Sim& s) { return nav2Shown(s) ? l[nav2Course] : none; }},
    {tokenCourseValid, Owner::feed, "nav1_in_range or nav2_in_range", "0 or 1, of the HSI's receiver",
     [](const FeedLine& l, const Sim& s) { return flag(nav2Shown(s) ? l[nav2InRange] : l[nav1InRange]); }},
    {tokenLateralDeviation, Owner::feed, "nav1_deflection or nav2_deflection",
     "-1..1 full scale, sign turned: ours is positive with the course to the left",
     [](const FeedLine& l, const Sim& s) { return -(nav2Shown(s) ? l[nav2Deflection] : l[nav1Deflection]); }},
    {tokenGlideSlopeValid, Owner::feed, "nav1_gs_in_range", "0 or 1; 0 while the HSI shows NAV2",
     [](const FeedLine& l, const Sim& s) { return nav2Shown(s) ? 0 : flag(l[nav1GlideSlopeInRange]); }},
    {tokenGlideSlopeDeviation, Owner::feed, "nav1_gs_deflection", "-1..1 full scale, positive fly up",
     [](const FeedLine& l, const Sim& s) { return nav2Shown(s) ? 0 : l[nav1GlideSlopeDeflection]; }},
    {tokenToFrom, Owner::feed, "nav1_to, nav1_from or nav2_to, nav2_from", "1 to, -1 from, 0 neither",
     [](const FeedLine& l, const Sim& s) {
         // Both flags come from the same receiver, the one the HSI shows.
         return nav2Shown(s) ? toFrom(l[nav2To], l[nav2From]) : toFrom(l[nav1To], l[nav1From]);
     }},
    {tokenNav1Status, Owner::feed, "nav1_in_range", "0, or 0x80 (no bearing) out of range",
     [](const FeedLine& l, const Sim&) { return std::isnan(l[nav1InRange]) ? none : l[nav1InRange] > 0.5 ? 0 : receiverNoBearing; }},
    {tokenNav2Status, Owner::feed, "nav2_in_range", "as NAV1",
     [](const FeedLine& l, const Sim&) { return std::isnan(l[nav2InRange]) ? none : l[nav2InRange] > 0.5 ? 0 : receiverNoBearing; }},
    {tokenNav1Bearing, Owner::feed, "nav1_bearing_deg, heading_true_deg", "bearing to the station less the heading: from the nose",
     [](const FeedLine& l, const Sim&) { return wrap360(l[nav1Bearing] - l[headingTrue]); }},
    {tokenNav2Bearing, Owner::feed, "nav2_bearing_deg, heading_true_deg", "as NAV1",
     [](const FeedLine& l, const Sim&) { return wrap360(l[nav2Bearing] - l[headingTrue]); }},
    {tokenDmeDistance, Owner::feed, "dme_nm, dme_in_range", "NM; -1 (dashes) out of range",
     [](const FeedLine& l, const Sim&) { return std::isnan(l[dmeInRange]) ? none : l[dmeInRange] > 0.5 ? l[dmeDistance] : -1; }},
    {tokenDmeSpeed, Owner::feed, "dme_kt", "knots",
     [](const FeedLine& l, const Sim&) { return l[dmeSpeed]; }},
    {tokenDmeTime, Owner::feed, "dme_min", "minutes",
     [](const FeedLine& l, const Sim&) { return l[dmeTime]; }},
    {tokenAdfBearing, Owner::feed, "adf_bearing_deg, adf_in_range", "degrees from the nose; kept out of range",
     [](const FeedLine& l, const Sim&) { return l[adfInRange] > 0.5 ? wrap360(l[adfBearing]) : none; }},
    {tokenMarker, Owner::feed, "marker_outer, marker_middle, marker_inner", "1 over any of them",
     [](const FeedLine& l, const Sim&) {
         // One missing marker column makes the whole light unknown, since a NaN in the sum would
         // compare as off.
         if (std::isnan(l[markerOuter]) || std::isnan(l[markerMiddle]) || std::isnan(l[markerInner]))
             return none;
         return l[markerOuter] + l[markerMiddle] + l[markerInner] > 0.5 ? 1.0 : 0.0;
     }},
    {tokenFlapHandle, Owner::changes, "flaps_handle", "0..1 x 4 notches, to the nearest",
     [](const FeedLine& l, const Sim&) { return std::isnan(l[flapsHandle]) ? none : std::round(std::clamp(l[flapsHandle], 0.0, 1.0) * flapNotches); }},
    {tokenFlapPosition, Owner::feed, "flaps_position", "0..1 x 16382",
     [](const FeedLine& l, const Sim&) { return l[flapsPosition] * flapPositionFull; }},
    // Not gear_down: the c172p's gear is fixed, its handle property means nothing (it reads 0
    // in the air). The gear stays with our model, and the handle goes back on the return port.
    {tokenParkingBrake, Owner::changes, "parking_brake", "0..1: 32767 set, 0 off",
     [](const FeedLine& l, const Sim&) { return std::isnan(l[parkingBrake]) ? none : l[parkingBrake] > 0.5 ? parkingBrakeSet : 0; }},
    {tokenHeadingBug, Owner::changes, "heading_bug_deg", "degrees",
     [](const FeedLine& l, const Sim&) { return l[headingBug]; }},
};
// clang-format on

uint32_t word(const Sim& sim, int32_t token) {
    // Unsigned, because the callers pick the word apart by digits and bits.
    return static_cast<uint32_t>(sim.getWord(token));
}

// What goes back, in kestovar-in.xml's order.
constexpr ReturnColumn returned[] = {
    {baro, "%.2f", [](const Sim& s) { return s.get(tokenBaroSetting) / millibarsPerInch; }},
    {com1, "%.3f", [](const Sim& s) { return radioMegahertz(word(s, tokenCom1Frequency), true); }},
    {com2, "%.3f", [](const Sim& s) { return radioMegahertz(word(s, tokenCom2Frequency), true); }},
    {nav1, "%.3f", [](const Sim& s) { return radioMegahertz(word(s, tokenNav1Frequency), false); }},
    {nav2, "%.3f", [](const Sim& s) { return radioMegahertz(word(s, tokenNav2Frequency), false); }},
    {adf, "%.1f",
     [](const Sim& s) {
         // Undoes the two ADF mappings: 0x105 with 0x242 gives 242 + 1000 + 0.5 = 1242.5. The low
         // byte holds the tenths and 0x100 the thousand.
         uint32_t tenths = word(s, tokenAdfTenths);
         return fromBcd(word(s, tokenAdfKilohertz), 3) + ((tenths & 0x100) ? 1000 : 0) +
                static_cast<double>(tenths & 0xFF) / 10;
     }},
    {squawk, "%.0f", [](const Sim& s) { return double(fromBcd(word(s, tokenSquawk), 4)); }},
    {nav1Course, "%.1f", [](const Sim& s) { return wrap360(s.get(tokenSelectedCourse)); }},
    {flapsHandle, "%.3f",
     [](const Sim& s) {
         // Clamped before the division, so what is sent stays within 0..1 whatever the token
         // holds.
         return std::clamp(s.get(tokenFlapHandle), 0.0, flapNotches) / flapNotches;
     }},
    {gearDown, "%.0f", [](const Sim& s) { return s.get(tokenGearHandle) != 0 ? 1.0 : 0.0; }},
    {parkingBrake, "%.0f",
     [](const Sim& s) { return s.get(tokenParkingBrake) > 32000 ? 1.0 : 0.0; }},
    {headingBug, "%.1f", [](const Sim& s) { return wrap360(s.get(tokenHeadingBug)); }},
};

// Reads one field as a finite number, without the blanks around it. A trailing '\r' is trimmed
// too, so lines ending in CRLF parse. On false the caller must not use value.
bool parseNumber(std::string_view field, double& value) {
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t'))
        field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t' || field.back() == '\r'))
        field.remove_suffix(1);
    // Must come before front() below, which needs a character to look at.
    if (field.empty())
        return false;
    // from_chars takes no leading '+'; FlightGear writes none, a hand-edited file might.
    if (field.front() == '+')
        field.remove_prefix(1);
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field must be used up, so "12abc" fails. from_chars also accepts "nan" and "inf";
    // these are refused because NaN is kept for "no value" in the conversions.
    return ec == std::errc() && end == field.data() + field.size() && std::isfinite(value);
}

} // namespace

// This span, like the ones feedMappings and returnColumns give, views a constant table and stays
// valid for the whole run.
std::span<const ColumnRow> feedColumns() {
    return columns;
}

std::span<const FeedMapping> feedMappings() {
    return mappings;
}

// Packs a frequency into four BCD digits: 111.70 becomes 11170 hundredths, then 1170, then 0x1170.
// The small addition matters where the product falls just under the whole number. The clamp keeps
// the result within 0 to 9999, which four digits can hold.
uint32_t radioWord(double megahertz) {
    // 1xx.xx: the hundredths, less the leading 100 MHz; a 25 kHz channel shows its first two
    // decimals (118.275 is 118.27).
    int hundredths =
        static_cast<int>(std::floor(std::clamp(megahertz, 100.0, 199.99) * 100 + 1e-6));
    return toBcd(hundredths - 10000, 4);
}

// The reverse of radioWord, which dropped the third decimal. On COM, hundredths ending in 2 or 7
// stand for a channel at .025 or .075, so 0x1827 gives 118.27 + 0.005 = 118.275. Other endings,
// and NAV words, come back as they stand.
double radioMegahertz(uint32_t word, bool com) {
    int hundredths = fromBcd(word, 4);
    double extra = com && hundredths % 5 == 2 ? 0.005 : 0;
    return 100 + hundredths / 100.0 + extra;
}

// Splits one line at its commas; order says for each field which column it fills, or a negative
// number for one to ignore. The line is accepted whole or not at all: values gather in a local
// copy, and the caller's line is replaced after the last check.
bool parseFeedLine(std::string_view text, std::span<const int> order, FeedLine& line) {
    FeedLine parsed;
    size_t field = 0;
    while (true) {
        size_t comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        // More fields than the order names. Tested before order is indexed.
        if (field >= order.size())
            return false;
        double value;
        // Ignored fields must be numbers too, so text in an unknown column spoils the line.
        if (!parseNumber(piece, value))
            return false;
        if (order[field] >= 0)
            parsed.values[static_cast<size_t>(order[field])] = value;
        ++field;
        // No further comma means that piece was the last field. An empty text still counts as one
        // field, which parseNumber refuses.
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    // Fewer fields than named, such as a line cut off in the middle.
    if (field != order.size())
        return false;
    line = parsed;
    return true;
}

// Builds the order that parseFeedLine works by, from a recording's first line. Columns may come in
// any sequence, and an unknown name gets -1, so its field is read and dropped. Names are compared
// without trimming, so a blank after a comma makes a name unknown. On failure order has already
// been overwritten.
bool parseFeedHeader(std::string_view header, std::vector<int>& order, std::string& error) {
    order.clear();
    bool time = false;
    while (!header.empty() && (header.back() == '\r' || header.back() == '\n'))
        header.remove_suffix(1);
    while (true) {
        size_t comma = header.find(',');
        std::string_view name = header.substr(0, comma);
        int index = -1;
        for (const ColumnRow& c : columns)
            if (name == c.name)
                index = static_cast<int>(c.column);
        // Written with its scope because the local flag hides the enumerator of the same name.
        time = time || index == static_cast<int>(Column::time);
        order.push_back(index);
        if (comma == std::string_view::npos)
            break;
        header.remove_prefix(comma + 1);
    }
    if (!time) {
        error = "its first line names no \"time\" column: not a recording of kestovar-out.xml";
        return false;
    }
    return true;
}

// changed_ has one slot for each mapping, under the same index, and starts as NaN. NaN equals
// nothing, so the first good line sets each Owner::changes token it has a value for. A null back
// means that nothing is returned to the simulator.
Feed::Feed(std::unique_ptr<LineSource> source, std::unique_ptr<LineSink> back)
    : source_(std::move(source)), back_(std::move(back)),
      changed_(std::size(mappings), std::nan("")) {}

// Advances the feed's clock by seconds, takes the lines due by then and writes the converted
// values into sim. Returns a notice when the feed falls quiet or comes back, else an empty string.
std::string Feed::frame(double seconds, Sim& sim) {
    clock_ += seconds;
    // Emptied first, so that lines from the last frame are not counted and parsed again.
    pending_.clear();
    source_->take(clock_, pending_);
    bool fresh = false;
    for (const std::string& text : pending_) {
        FeedLine line;
        if (!parseFeedLine(text, source_->order(), line)) {
            // A bad line is counted and passed over; it neither ends the frame nor counts as a
            // sign of life.
            ++malformed_;
            continue;
        }
        // When several lines arrive in one frame, the last good one replaces the earlier ones, and
        // the conversions below run on it alone.
        latest_ = line;
        fresh = true;
        ++lines_;
    }
    std::string notice;
    // Quiet needs quietSeconds to pass on both clocks, the sum of frame times and the real one.
    // Frames stepped faster than real time do not raise it by themselves, nor does a long real
    // pause between two frames. The 1e-9 allows for rounding in the summed frame times.
    auto now = std::chrono::steady_clock::now();
    if (fresh) {
        lastLine_ = clock_;
        lastArrival_ = now;
        if (quiet_)
            notice = "the feed is back after " + std::to_string(lines_) + " lines";
        quiet_ = false;
        have_ = true;
    } else if (have_ && source_->live() && !quiet_ && clock_ - lastLine_ >= quietSeconds - 1e-9 &&
               now - lastArrival_ >= std::chrono::duration<double>(quietSeconds)) {
        // Set once until a fresh line clears it, so the notice is given one time for each silence.
        quiet_ = true;
        notice = "the feed is quiet: the gauges keep its last values";
    }
    // Before the first good line there is nothing to convert, and the sim keeps its own values.
    if (!have_)
        return notice;
    for (size_t i = 0; i < std::size(mappings); ++i) {
        const FeedMapping& m = mappings[i];
        double value = m.convert(latest_, sim);
        if (std::isnan(value))
            continue;
        // An Owner::feed token is written every frame, fresh line or not, so the last value holds
        // against whatever else sets it. An Owner::changes token is written when a fresh line
        // brings a value other than the last one taken. With the feed at heading bug 90 and the
        // pilot turning it to 100, repeated lines of 90 leave 100 standing, and a line of 95 then
        // sets 95.
        if (m.owner == Owner::feed) {
            sim.set(m.token, value);
        } else if (fresh && !(value == changed_[i])) {
            // Remembers what the feed said and not what the sim holds; compared with the sim's
            // value, the next line would undo the pilot's setting.
            changed_[i] = value;
            sim.set(m.token, value);
        }
    }
    return notice;
}

// Sends the cockpit's settings back after an event that acts on a token shared with the feed. The
// line is built from sim as it stands at this call, so the event must have taken effect by then to
// show in it.
void Feed::keyEvent(const KeyEvent& event, const Sim& sim) {
    if (back_ == nullptr)
        return;
    const EventRule* rule = eventRule(event.id);
    if (rule == nullptr)
        return;
    for (const FeedMapping& m : mappings)
        if (m.owner == Owner::changes && m.token == rule->action.token) {
            // The line carries all the return columns, so one is enough and the search ends here.
            back_->send(returnLine(sim));
            return;
        }
}

// An empty string means there is nothing to show: the feed is running, or a source that is not
// live has given no line yet.
std::string Feed::status() const {
    if (!have_)
        return source_->live() ? "feed: waiting for the first line" : "";
    if (!quiet_)
        return "";
    char text[80];
    // Measured on the feed's own clock, so it grows with the frame times and not with real time.
    std::snprintf(text, sizeof text, "feed quiet for %.1f s: last values kept", clock_ - lastLine_);
    return text;
}

std::span<const ReturnColumn> returnColumns() {
    return returned;
}

// Writes the columns by position, without names, so the order and formats of the table must match
// what the receiving side expects. A comma goes before every field but the first, and the newline
// ends the record.
std::string Feed::returnLine(const Sim& sim) {
    std::string line;
    for (const ReturnColumn& c : returned) {
        char field[32];
        std::snprintf(field, sizeof field, c.format, c.value(sim));
        line += (line.empty() ? "" : ",") + std::string(field);
    }
    return line + "\n";
}

} // namespace host
