/*
 * Holds the written help for the panel's gauges in one constant table: what a gauge shows or does,
 * the options its text takes, an example of that text and the range of its scale. A lookup walks
 * the table from the top and hands back a pointer to the matching row, while a pair of begin and
 * end pointers lets a caller go through the rows in table order. Nothing here changes the rows, so
 * there is no setup call and no order of calls to keep. The table is private to this source file,
 * and the functions at the end are the way in.
 */
#include "host/core/gauge_notes.h"

#include <iterator>

namespace host {

namespace {

// The nine toggles that run module code share their options.
#define TOGGLE_OPTIONS                                                                             \
    "`b` picture (2000 to 2080, a multiple of 10); `h` tooltip (TOGGLE_RADIO_WINDOW, "             \
    "TOGGLE_GPS_WINDOW, TOGGLE_THROTTLE_WINDOW, TOGGLE_COMPASS_WINDOW, TOGGLE_FUEL_WINDOW, "       \
    "TOGGLE_COLLECTIVE_WINDOW or a help id); on a click, every `t` toggles, `o` opens and `c` "    \
    "closes a window (a panel name such as RADIO_STACK_PANEL, or its number), `p` shows the "      \
    "yoke (`p`, `p2` or `p-2`); `a` closes a window once when the panel first loads. Without "     \
    "a text a click toggles window 0."
// Joined at compile time into the options field of the five gauges that show one engine:
// Turb_Temp, LP_Turbine_RPM, Torque, Fuel_Flow and Oil_Press_Temp. Those rows all give "1" as
// their example. HP_Turbine_RPM has a needle for each engine, so it leaves its options empty. The
// macro is one string literal and fills exactly one field; a comma added outside its quotes would
// push the example and the range along by one field.
#define ENGINE_OPTIONS "`1` or `2`: the engine shown (engine 1 without a text)."

// Strings go by position: gauge name, description, options, example, range. Neighbouring literals
// without a comma join into one, so a lost comma shifts the later fields without a syntax error,
// and a sentence split over two literals needs its space inside the quotes. Empty strings hold the
// places of options and example when a range follows; a row of four strings leaves the range at
// its default. The four fuel tanks repeat one limit text, so a change belongs in all four. In the
// HSI row, deviation times 54 gives the bar's pixels: it is cut from 1.5 × 54 = 81.
const GaugeNote notes[] = {
    {"Registration", "The registration plate: the aircraft's registration in large letters.",
     "`t` then the registration up to the first space (`_` shows a space); after the space `r`, "
     "`g`, `b` the colour (0 to 255 each) and last `f` the font name. Without a text: N700MS, "
     "white, Arial.",
     "tN735KV r255 g210 b60 fArial"},
    {"Map_Toggle", "Opens and closes the simulator's map.", "", ""},
    {"Kneeboard_Toggle", "Opens and closes the kneeboard.", "", ""},
    {"ATC_Toggle", "Opens and closes the ATC window.", "", ""},
    {"Invisible_Toggle",
     "An invisible (all black) button that opens and closes the windows its text names.",
     TOGGLE_OPTIONS, "b2000 t125"},
    {"Radios_Toggle", "A button with a radio mast: opens and closes the radio stack.",
     TOGGLE_OPTIONS, "b2010 t50 hTOGGLE_RADIO_WINDOW"},
    {"GPS_Toggle", "A button with a satellite dish: opens and closes the GPS.", TOGGLE_OPTIONS,
     "b2020 t225 hTOGGLE_GPS_WINDOW"},
    {"Throttle_Toggle", "A button that opens and closes the throttle window.", TOGGLE_OPTIONS,
     "b2030 t10 hTOGGLE_THROTTLE_WINDOW"},
    {"Compass_Toggle", "A button with a compass: opens and closes the compass window.",
     TOGGLE_OPTIONS, "b2040 t75 hTOGGLE_COMPASS_WINDOW"},
    {"Close_Subpanel", "A button with a cross: closes the sub-panels its text names.",
     TOGGLE_OPTIONS, "b2050 c50 c250 c10"},
    {"Show_Yoke", "A button with a yoke: shows or hides the yoke.", TOGGLE_OPTIONS, "b2060 p"},
    {"Overhead_Toggle", "A button that opens and closes the overhead panel.", TOGGLE_OPTIONS,
     "b2070 t250"},
    {"Pedestal_Toggle", "A button that opens and closes the pedestal.", TOGGLE_OPTIONS,
     "b2080 t10"},
    {"HSI",
     "Horizontal situation indicator: compass card, course pointer and deviation bar, glide "
     "slope, to/from flag, heading bug, with the HDG and CRS knobs. Deviations (tokens 849 and "
     "850) are in full-scale units: 1 puts the bar on the outer dot (54 pixels) and the "
     "glide-slope pointers on their outer marks (42 pixels). Its limit: the records move the "
     "bar and the pointers rigidly and cannot hold them at a stop, so beyond full scale they "
     "go on moving, under the card's ring: the bar is cut from 1.5 and gone from 1.75, the "
     "pointers cut from 1.1 and gone from 1.5; a pilot that far off sees no bar rather than a "
     "pegged one.",
     "", "",
     "compass card 0 to 360 degrees; deviation bar and glide-slope pointers 1 full scale each "
     "side"},
    {"ADI",
     "Attitude director indicator: pitch and bank on the ball, flight-director command bars, "
     "slip ball and the gyro and computer flags. The ball is 128 pixels across in its 300: the "
     "card behind it is 240 x 300 and moves 2.6 pixels a degree, so a larger window would show "
     "the card's edge at the pitch stops.",
     "", "",
     "pitch ladder to 50 degrees each way (the ball stops at 40), bank marks at 10, 20, 30, 45, 60 "
     "and 90 degrees"},
    {"Airspeed", "Indicated airspeed in knots.", "", "",
     "40 to 440 kt (figures to 400), stops at 0 and 440"},
    {"Altimeter",
     "Drum altimeter: a pointer for hundreds of feet, drums for the thousands and the "
     "barometric setting in millibars, set with its knob.",
     "", "",
     "the pointer 0 to 1000 ft a turn; the drums thousands of feet; the setting in millibars"},
    {"Vertical_Speed", "Climb and descent rate in thousands of feet per minute.", "", "",
     "-6000 to +6000 ft/min (figures in thousands), stops there"},
    {"Turn_Coordinator",
     "Turn needle marked for a two-minute turn, slip ball, and a power indicator that turns red "
     "when its supply is low.",
     "", "",
     "the aircraft from 4.5 left to 4.5 right (the L and R marks at 3: a standard-rate turn); the "
     "ball 127 each side"},
    {"RMI",
     "Radio magnetic indicator: a compass card with the ADF bearing (double pointer) and a VOR "
     "bearing (single arrow).",
     "", "", "card 0 to 360 degrees; both needles all the way round"},
    {"RMI_Switch", "Chooses the VOR receiver, NAV 1 or NAV 2, that the RMI's arrow follows.", "",
     ""},
    {"Radio_Alt_Switch", "Switches the radio altimeter on and off; its green light shows on.", "",
     ""},
    {"Radio_Altimeter",
     "Height above the ground from 0 to 2500 ft, with a decision-height marker set by its knob "
     "and an amber decision-height lamp. It comes up switched off.",
     "`s1`: spoken height call-outs in the descent (none without it).", "s1",
     "0 to 2500 ft, stops at 0 and 2500"},
    {"Standby_Attitude", "The standby attitude indicator.", "", "",
     "pitch to 45 degrees up and down, bank all the way round"},
    {"Middle_Marker", "Marker beacon lamp, lit over a marker beacon.", "", ""},
    {"Bendix_DME",
     "Distance, ground speed and time to the DME station, with the knob that pairs it with NAV 1 "
     "or NAV 2. Dashes with no station or with the paired NAV head off.",
     "", ""},
    {"Turb_Temp",
     "Turbine temperature of one engine in degrees Celsius, by needle and readout, with a "
     "warning flag.",
     ENGINE_OPTIONS, "1", "0 to 1000 C (figures in hundreds), green 400 to 700"},
    {"LP_Turbine_RPM",
     "Low-pressure turbine speed of one engine: thousands of rpm on the main dial, hundreds on "
     "the small one.",
     ENGINE_OPTIONS, "1",
     "main needle 0 to 20,000 rpm (110 percent at 17,200); sub-dial 0 to 1000 rpm a turn"},
    {"HP_Turbine_RPM",
     "High-pressure turbine speed of both engines: a needle each, and discs with the "
     "ten-thousands digit.",
     "", "", "0 to 10,000 rpm a turn, the discs count the ten-thousands"},
    {"Torque", "Torque pressure of one engine: hundreds and thousands of psi on two needles.",
     ENGINE_OPTIONS, "1",
     "long needle 0 to 9 hundred psi a turn, short needle the thousands, to 7500 psi"},
    {"Throttle_Quadrant",
     "Power and condition levers of both engines and the parking brake. Drag a lever in its "
     "slot; the strip between two slots moves the pair together.",
     "", ""},
    {"Fuel_Lever_Left", "Fuel cut-off lever of engine 1: a click turns the fuel on or off.", "",
     ""},
    {"Fuel_Lever_Right", "Fuel cut-off lever of engine 2: a click turns the fuel on or off.", "",
     ""},
    {"Accelerometer",
     "Load factor in g, with two hands keeping the lowest and highest since the RAPPEL button "
     "reset them.",
     "", "", "-1 to +4 g, red limit marks at both ends"},
    {"Flaps_Position", "Flap angle, up to 40 degrees.", "", "",
     "UP to 40 degrees, marks at the notches 10, 20, 30 and 40"},
    {"Fuel_Flow",
     "Fuel flow of one engine in hundreds of kg/h, with a counter of the fuel used (tens of kg) "
     "and its reset button.",
     ENGINE_OPTIONS, "1", "0 to 1350 kg/h (figures in hundreds), stop at 1350"},
    {"Machmeter", "Mach number from 0.4 to 0.9, with a pointer at the limit Mach number.",
     "`MMO_` and the limit Mach number.", "MMO_0.62", "Mach 0.4 to 0.9, red limit mark at 0.9"},
    {"Oil_Press_Temp",
     "Oil pressure (upper half, psi) and oil temperature (lower half, degrees Celsius) of one "
     "engine.",
     ENGINE_OPTIONS, "1", "pressure 0 to 75 psi (stop past 75); temperature -30 to 120 C"},
    {"Fuel_Qty_Left_Main",
     "Fuel in the left main tank, in thousands of kilograms. "
     "Its limit: the records give the needle no stop below empty, so a level below 0 (which a "
     "simulator should not report) turns it on counter-clockwise, 14 degrees a kilogram below "
     "-1 kg, round the dial.",
     "none: one gauge for each tank", "", "0 to 4000 kg (figures in thousands), stop at 4700"},
    {"Fuel_Qty_Left_Aux",
     "Fuel in the left auxiliary tank, in thousands of kilograms. "
     "Its limit: the records give the needle no stop below empty, so a level below 0 (which a "
     "simulator should not report) turns it on counter-clockwise, 14 degrees a kilogram below "
     "-1 kg, round the dial.",
     "none: one gauge for each tank", "", "0 to 4000 kg (figures in thousands), stop at 4700"},
    {"Fuel_Qty_Right_Main",
     "Fuel in the right main tank, in thousands of kilograms. "
     "Its limit: the records give the needle no stop below empty, so a level below 0 (which a "
     "simulator should not report) turns it on counter-clockwise, 14 degrees a kilogram below "
     "-1 kg, round the dial.",
     "none: one gauge for each tank", "", "0 to 4000 kg (figures in thousands), stop at 4700"},
    {"Fuel_Qty_Right_Aux",
     "Fuel in the right auxiliary tank, in thousands of kilograms. "
     "Its limit: the records give the needle no stop below empty, so a level below 0 (which a "
     "simulator should not report) turns it on counter-clockwise, 14 degrees a kilogram below "
     "-1 kg, round the dial.",
     "none: one gauge for each tank", "", "0 to 4000 kg (figures in thousands), stop at 4700"},
    {"Gear_Lever", "The landing gear handle; it shows down only with all three legs locked down.",
     "", ""},
    {"Gear_Door_Light", "Green lamp lit while all three gear legs are out of their bays.", "", ""},
    {"Flaps_Switch", "Spring-centred flap switch: up raises the flaps a step, down lowers them.",
     "", ""},
    {"Synchroscope",
     "Difference between the two propellers' speeds: pointing right when they match, straight "
     "up with propeller 1 faster by 100 rpm, straight down with propeller 2 faster by 100. Its "
     "limit: the records give the arrow no stop, so beyond 100 it goes on round through the "
     "left half (marked OVER 100), and from 200 apart it points where a smaller difference the "
     "other way would (300 faster points down).",
     "", "", "100 rpm either way: up propeller 1 faster, down propeller 2 faster"},
    {"Gear_Lights", "Gear position: a red in-transit lamp and two green down lamps per leg.", "",
     ""},
    {"Radome_Light_Yellow", "Amber lamp that blinks while the radome is moving.", "", ""},
    {"Radome_Light_Green", "Green lamp lit while the radome is fully down.", "", ""},
    {"Bomb_Bay_Light_Red", "Red lamp that blinks while the bomb-bay doors are moving.", "", ""},
    {"Bomb_Bay_Light_Green", "Green lamp lit while the bomb-bay doors are fully open.", "", ""},
    {"Starter_Light_Left", "Lamp lit while the left engine's starter is armed.", "", ""},
    {"Starter_Light_Right", "Lamp lit while the right engine's starter is armed.", "", ""},
    {"Magnetic_Compass", "The standby magnetic compass: a heading strip behind a lubber line.", "",
     "", "the card 0 to 360 degrees"},
    {"Annunciator",
     "Warning and caution lamps in two columns (oil pressure, overheat, icing and more) and the "
     "lamp-test switch.",
     "", ""},
    {"Panel_Lights_Switch", "Switches the panel lights on and off.", "", ""},
    {"Landing_Lights_Switch", "Switches the landing lights on and off.", "", ""},
    {"Taxi_Lights_Switch", "Switches the taxi lights on and off.", "", ""},
    {"Prop_Synch_Switch", "Switches the propeller synchroniser on and off.", "", ""},
    {"Radome_Switch", "Lowers and raises the radome.", "", ""},
    {"Bomb_Bay_Switch", "Opens and closes the bomb-bay doors.", "", ""},
    {"Wing_Lights_Switch", "Switches the wing lights on and off.", "", ""},
    {"Starter_Selector_Left",
     "Arms the left engine's starter (one engine at a time) for the start switch.", "", ""},
    {"Starter_Selector_Right",
     "Arms the right engine's starter (one engine at a time) for the start switch.", "", ""},
    {"Starter_Button",
     "Start and stop switch for the armed engine: up starts, down stops; it springs back by "
     "itself.",
     "", ""},
    {"Kestovar_NAV1",
     "NAV 1 receiver head: the frequency, tuned with the MHz and kHz knobs, and its OFF and ON "
     "push areas; comes up switched off.",
     "", ""},
    {"Kestovar_NAV2",
     "NAV 2 receiver head: the frequency, tuned with the MHz and kHz knobs, and its OFF and ON "
     "push areas; comes up switched off.",
     "", ""},
    {"Kestovar_COM1",
     "COM 1 transceiver head: the frequency in 25 kHz channels, tuned with the MHz and kHz "
     "knobs, and its OFF and ON push areas; comes up switched off.",
     "", ""},
    {"Kestovar_COM2",
     "COM 2 transceiver head: the frequency in 25 kHz channels, tuned with the MHz and kHz "
     "knobs, and its OFF and ON push areas; comes up switched off.",
     "", ""},
    {"Kestovar_ADF",
     "ADF receiver head: active and standby frequencies, the transfer button, the tone switch "
     "and power; comes up switched off.",
     "", ""},
    {"Kestovar_XPDR",
     "Transponder head: the four-digit code, power and IDENT; comes up switched off.", "", ""},
    {"Autopilot",
     "Autopilot and flight director panel: the FDS mode knob (OFF, HDG, RADIO, GS), the "
     "VERTICAL altitude-hold switch, the master switch (AUTO PILOT, OFF, YAW DAMP) and the "
     "lamps of the engaged modes.",
     "", ""},
};

#undef TOGGLE_OPTIONS
#undef ENGINE_OPTIONS

} // namespace

// The whole name must match, case included: "HSI" finds its row, while "hsi" or "HSI" with a
// trailing space finds none. The caller gets a pointer into the static table, not a copy, so it
// stays good until the program ends and must not be deleted. A gauge without a row gives null,
// which the caller has to test before reading the note.
const GaugeNote* gaugeNote(const std::string& gauge) {
    // The first match wins, so a second row with the same name would never be found here, though a
    // walk over the whole table would show both. Looking up "HSI" passes thirteen other names and
    // returns the fourteenth row; an unknown name costs a pass over the whole table. The loop
    // takes rows by reference because the address returned must be the table's own: with a copy,
    // &n would point at a local that is gone after the return. Having a std::string on the left
    // makes == compare characters, not addresses.
    for (const GaugeNote& n : notes)
        if (gauge == n.gauge)
            return &n;
    // Also the answer for an empty name, as no row has one. A miss is null and not the end
    // pointer, so testing a result against gaugeNotesEnd(), as one would with std::find, would
    // take a miss for a hit.
    return nullptr;
}

// Together with gaugeNotesEnd() this gives a half-open range for a caller that wants every row:
// start here and stop when the pointer equals the end. The order is the table's, not alphabetical:
// Registration comes first and HSI is at gaugeNotesBegin() + 13, so inserting a row moves the ones
// after it. Pointers are handed out because the anonymous namespace keeps the array's name and
// size from other source files.
const GaugeNote* gaugeNotesBegin() {
    return std::begin(notes);
}

// One past the last row, Autopilot, so it may be compared or subtracted but not dereferenced.
// Subtracting gaugeNotesBegin() from it gives the number of rows.
const GaugeNote* gaugeNotesEnd() {
    // std::end takes the length from the array's type, so a row added to or removed from the table
    // moves the end with no count to keep in step. This works because notes is a real array here;
    // it would not compile on a plain pointer.
    return std::end(notes);
}

} // namespace host
