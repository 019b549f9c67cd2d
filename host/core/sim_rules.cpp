// The rows of our simulation model: each key event the module sends or names, what it means in
// our model and the small action that carries it out.
#include <algorithm>
#include <limits>

#include "host/core/sim_model.h"
#include "model/key_events.h"
#include "model/tokens.h"

namespace host {

namespace {

// A lever event carries a whole number, so 16384 stands for 1.0 and 8192 for 0.5. The divisor is a
// power of two, which makes the scale exact in a double.
constexpr double leverScale = 1.0 / 16384; // the levers' events carry a position x 16384
// Stands in for a bound on either side, so the barometric rows can use the same step action as the
// bounded ones: each finite number lies between minus and plus infinity.
constexpr double noLimit = std::numeric_limits<double>::infinity();

// An Action with nothing but its defaults. The row is still worth having: eventRule then finds the
// event and its text, where an event without a row gives null.
constexpr Action logged() {
    return {};
}
// The off value comes before the on value. The defaults suit a plain 0 or 1 switch; the parking
// brake passes 0 and parkingBrakeSet, and the DME source passes 1 and 2 because neither of its
// states is 0.
constexpr Action toggle(int32_t token, double off = 0, double on = 1) {
    return {Act::toggle, token, off, on};
}
// The value is fixed in the row and the event's own value plays no part in it. On and off are
// therefore two events with a row each, and sending the same one twice asks for the same state,
// unlike toggle.
constexpr Action set(int32_t token, double value) {
    return {Act::set, token, value};
}
// The number to store comes with the event, so the row holds only its scale, in the place where
// set keeps its constant. The two zeros just fill the places before also, the sixth member. The
// course row is the one that passes also, naming a second token to go with the first.
constexpr Action setValue(int32_t token, double scale = 1, int32_t also = 0) {
    return {Act::setValue, token, scale, 0, 0, also};
}
// The sign of by gives the direction, so an up and a down row differ in that number alone and must
// repeat the same bounds. The flap rows pass 1 and -1 with 0 to 4, four events from end to end.
// The barometric rows pass 0.3386389 millibars, which is 0.01 inHg at 33.86389 millibars to the
// inch.
constexpr Action step(int32_t token, double by, double lowest, double highest) {
    return {Act::step, token, by, lowest, highest};
}
// The 10 and 50 sit where step keeps its bounds, but here they are two step sizes in feet: by the
// row's text event value 1 picks 10 and value 0 picks 50. The sign is 1 or -1. The token is in
// metres, so 10 ft amounts to 3.048 there.
constexpr Action decisionHeight(double sign) {
    return {Act::stepHeight, tokenDecisionHeight, sign, 10, 50};
}
// The bounds are whole MHz and both belong to the range: 118 to 135 is 18 settings, 108 to 117 is
// 10. By the rows' text a step past one end comes round to the other, so 135 goes up to 118. The
// casts are required, because brace initialisation refuses to narrow an int parameter to a double.
constexpr Action whole(int32_t token, int by, int lowest, int highest) {
    return {Act::bcdWhole, token, double(by), double(lowest), double(highest)};
}
// Here by is only a direction; the size of the step follows from com, 25 kHz when true and 50 kHz
// when false by the rows' text. The flag travels as 1.0 or 0.0 because the numbers of an Action
// are doubles.
constexpr Action fraction(int32_t token, int by, bool com) {
    return {Act::bcdFraction, token, double(by), com ? 1.0 : 0.0};
}
// Digits count from the right, from 0 for the units to 3 for the thousands. The 8 is how many
// values a digit can take, 0 to 7. Mind the order: digit is the first parameter here, but by goes
// first into the Action.
constexpr Action squawkDigit(int digit, int by) {
    return {Act::bcdDigit, tokenSquawk, double(by), double(digit), 8};
}
// The caller picks the act, since hundreds, single digits and tenths change differently. The
// kilohertz token is passed for all of them, even for the tenths, whose rows name token 18. The
// digit counts from the right, 1 for tens and 0 for units; the hundreds and tenths rows leave it
// at 0.
constexpr Action adf(Act act, int by, int digit = 0) {
    return {act, tokenAdfKilohertz, double(by), double(digit)};
}
// Only the lever is given: neither the size of a step nor the limit of -6404 / 16384, about -0.39,
// is part of the row. The way back to idle is a separate event that sets the lever to 0.
constexpr Action reverse(int32_t lever) {
    return {Act::reverse, lever};
}
// Only the handle's token and its target are passed; the three legs named in the row's text do not
// appear in the Action.
constexpr Action gear(bool down) {
    return {Act::gear, tokenGearHandle, down ? 1.0 : 0.0};
}
// The token stays 0 because the motion says what moves. The target comes first and the motion
// second, and the radome row, which writes its Action out by hand, must keep that order; its
// target is a plain 0, as a flip depends on where the radome is.
constexpr Action travel(Motion motion, double to) {
    return {Act::travel, 0, to, double(motion)};
}
// Engines count from 0 here, so the row for engine 1 passes 0 and the one for engine 2 passes 1.
constexpr Action start(int engine) {
    return {Act::start, 0, double(engine)};
}
// The row fixes only the kind of change. Which window it applies to comes with the event's value,
// so there is no token to give.
constexpr Action window(WindowChange change) {
    return {Act::window, 0, double(change)};
}

// A short name that keeps the table's rows readable. Rows that leave it out get the default sender
// of EventRule.
constexpr Sender area = Sender::area;

// The rows must stay in ascending order of event, because eventRule searches them by halves and a
// row out of place may not be found. A new row therefore goes in by its key number, not beside its
// topic, which is why the ADF's up and down rows lie apart.
const EventRule rules[] = {
    {keyAtcWindowToggle, "ATC window toggled (simulator window, logged only)", logged(), area},
    {keyCom1WholeDown, "COM1 whole MHz down, 118 to 135 with wrap-around (token 23)",
     whole(tokenCom1Frequency, -1, 118, 135)},
    {keyCom1WholeUp, "COM1 whole MHz up (token 23)", whole(tokenCom1Frequency, 1, 118, 135)},
    {keyCom1FractionDown, "COM1 fraction down by 25 kHz, no carry (token 23)",
     fraction(tokenCom1Frequency, -1, true)},
    {keyCom1FractionUp, "COM1 fraction up by 25 kHz (token 23)",
     fraction(tokenCom1Frequency, 1, true)},
    {keyNav1WholeDown, "NAV1 whole MHz down, 108 to 117 with wrap-around (token 24)",
     whole(tokenNav1Frequency, -1, 108, 117)},
    {keyNav1WholeUp, "NAV1 whole MHz up (token 24)", whole(tokenNav1Frequency, 1, 108, 117)},
    {keyNav1FractionDown, "NAV1 fraction down by 50 kHz, no carry (token 24)",
     fraction(tokenNav1Frequency, -1, false)},
    {keyNav1FractionUp, "NAV1 fraction up by 50 kHz (token 24)",
     fraction(tokenNav1Frequency, 1, false)},
    {keyNav2WholeDown, "NAV2 whole MHz down (token 27)", whole(tokenNav2Frequency, -1, 108, 117)},
    {keyNav2WholeUp, "NAV2 whole MHz up (token 27)", whole(tokenNav2Frequency, 1, 108, 117)},
    {keyNav2FractionDown, "NAV2 fraction down (token 27)", fraction(tokenNav2Frequency, -1, false)},
    {keyNav2FractionUp, "NAV2 fraction up (token 27)", fraction(tokenNav2Frequency, 1, false)},
    {keyAdfHundredsUp, "ADF hundreds up, 1 to 17 with wrap-around: 100 to 1799 kHz (tokens 16, 18)",
     adf(Act::adfHundreds, 1)},
    {keyAdfTensUp, "ADF tens digit up, no carry (token 16)", adf(Act::adfDigit, 1, 1)},
    {keyAdfUnitsUp, "ADF units digit up, no carry (token 16)", adf(Act::adfDigit, 1, 0)},
    {keySquawkThousandsUp, "transponder thousands digit up, 0 to 7 (token 38)", squawkDigit(3, 1)},
    {keySquawkHundredsUp, "transponder hundreds digit up (token 38)", squawkDigit(2, 1)},
    {keySquawkTensUp, "transponder tens digit up (token 38)", squawkDigit(1, 1)},
    {keySquawkUnitsUp, "transponder units digit up (token 38)", squawkDigit(0, 1)},
    {keyAdfHundredsDown, "ADF hundreds down (tokens 16, 18)", adf(Act::adfHundreds, -1)},
    {keyAdfTensDown, "ADF tens digit down (token 16)", adf(Act::adfDigit, -1, 1)},
    {keyAdfUnitsDown, "ADF units digit down (token 16)", adf(Act::adfDigit, -1, 0)},
    {keyCourseSet, "course set to the value, degrees (token 45; NAV1 course 854 follows)",
     setValue(tokenSelectedCourse, 1, tokenCourse)},
    {keyAltitudeHoldToggle, "altitude hold toggled (token 108)", toggle(tokenAltitudeHold)},
    {keyPanelStepForward, "next panel view (logged only)", logged()},
    {keyPanelStepBack, "previous panel view (logged only)", logged()},
    {keyPanelLightsToggle, "panel lights toggled (token 10)", toggle(tokenPanelLights)},
    {keyLandingLightsToggle, "landing lights toggled (token 14)", toggle(tokenLandingLights)},
    {keyParkingBrakeToggle, "parking brake toggled (token 323: 0 or 32767)",
     toggle(tokenParkingBrake, 0, parkingBrakeSet)},
    {keyFlapsDown,
     "flaps one notch down, 4 notches (handle token 328; position 330 moves over 4 s a notch)",
     step(tokenFlapHandle, 1, 0, 4), area},
    {keyFlapsUp, "flaps one notch up", step(tokenFlapHandle, -1, 0, 4), area},
    {keyAutopilotOff, "autopilot off (token 103 = 0)", set(tokenAutopilotMaster, 0)},
    {keyAutopilotOn, "autopilot on (token 103 = 1)", set(tokenAutopilotMaster, 1)},
    {keyGlideSlopeOn, "glide-slope mode on (token 112)", set(tokenGlideSlopeMode, 1)},
    {keyRadioModeOn, "radio (navigation) mode on (token 105)", set(tokenRadioMode, 1)},
    {keyGlideSlopeOff, "glide-slope mode off (token 112)", set(tokenGlideSlopeMode, 0)},
    {keyRadioModeOff, "radio mode off (token 105)", set(tokenRadioMode, 0)},
    {keyPowerLever1, "power lever 1 set to value / 16384 (token 558)",
     setValue(tokenPowerLever1, leverScale)},
    {keyPowerLever2, "power lever 2 set to value / 16384 (token 568)",
     setValue(tokenPowerLever2, leverScale)},
    {keyRadioOff, "radio audio reset (logged only)", logged()},
    {keyAdfToneOff, "ADF audio off (logged only)", logged()},
    {keyAdfToneOn, "ADF audio on (logged only)", logged()},
    {keyPanelStepNone, "panel view reset (logged only)", logged()},
    {keyKneeboardToggle, "kneeboard toggled (simulator window, logged only)", logged(), area},
    {keyBaroUp, "barometric setting up by 0.01 inHg (token 75, millibars)",
     step(tokenBaroSetting, 0.3386389, -noLimit, noLimit), area},
    {keyBaroDown, "barometric setting down by 0.01 inHg",
     step(tokenBaroSetting, -0.3386389, -noLimit, noLimit), area},
    {keyNarrowLever1, "narrow lever 1 set to value / 16384 (token 559)",
     setValue(tokenNarrowLever1, leverScale)},
    {keyNarrowLever2, "narrow lever 2 set to value / 16384 (token 569)",
     setValue(tokenNarrowLever2, leverScale)},
    {keyPowerLever1Idle, "power lever 1 out of reverse, to idle (token 558 = 0)",
     set(tokenPowerLever1, 0)},
    {keyPowerLever1Reverse,
     "power lever 1 one step further back, into reverse down to -6404 / 16384",
     reverse(tokenPowerLever1)},
    {keyPowerLever2Idle, "power lever 2 out of reverse, to idle (token 568 = 0)",
     set(tokenPowerLever2, 0)},
    {keyPowerLever2Reverse, "power lever 2 one step further back, into reverse",
     reverse(tokenPowerLever2)},
    {keyFuelLever1On, "engine 1 fuel lever open (token 560 = 1)", set(tokenFuelLever1, 1)},
    {keyFuelLever1Off, "engine 1 fuel cut off (token 560 = 0): the engine runs down",
     set(tokenFuelLever1, 0)},
    {keyFuelLever2On, "engine 2 fuel lever open (token 570 = 1)", set(tokenFuelLever2, 1)},
    {keyFuelLever2Off, "engine 2 fuel cut off (token 570 = 0): the engine runs down",
     set(tokenFuelLever2, 0)},
    {keyHeadingBugSet, "heading bug set to the value, degrees (token 855)",
     setValue(tokenHeadingBug)},
    {keyYawDamperOn, "yaw damper on (our model's own variable 100001 = 1)",
     set(yawDamperVariable, 1)},
    {keyYawDamperOff, "yaw damper off (variable 100001 = 0)", set(yawDamperVariable, 0)},
    {keyGearUp,
     "gear up: handle token 331 = 0, legs 332-334 travel to 0 over 8 s; refused on the ground "
     "(token 60)",
     gear(false), area},
    {keyGearDown, "gear down: handle 331 = 1, legs travel to 16384", gear(true), area},
    {keyHeadingModeOn, "heading mode on (token 106)", set(tokenHeadingMode, 1)},
    {keyHeadingModeOff, "heading mode off (token 106)", set(tokenHeadingMode, 0)},
    {keyTaxiLightsToggle, "taxi lights toggled (token 369)", toggle(tokenTaxiLights)},
    {keyDmeSourceToggle, "DME source toggled between NAV1 and NAV2 (token 355: 1 or 2)",
     toggle(tokenDmeSource, 1, 2)},
    {keyPropSynchToggle, "propeller synchroniser toggled (token 788)", toggle(tokenPropSynch)},
    {keyFlightDirectorToggle, "flight director toggled (token 792)", toggle(tokenFlightDirector)},
    {keyEngine1Start, "engine 1 start: with fuel on, the turbines spool up over 20 s", start(0)},
    {keyEngine2Start, "engine 2 start", start(1)},
    {keyAttitudeBarUp, "attitude-bar adjustment up by 5, to 100 (token 612)",
     step(tokenAttitudeBar, 5, -100, 100), area},
    {keyAttitudeBarDown, "attitude-bar adjustment down by 5, to -100 (token 612)",
     step(tokenAttitudeBar, -5, -100, 100), area},
    {keyDecisionHeightUp,
     "decision height up by 10 ft (value 1) or 50 ft (value 0) (token 615, metres)",
     decisionHeight(1)},
    {keyDecisionHeightDown, "decision height down by 10 ft (value 1) or 50 ft (value 0)",
     decisionHeight(-1)},
    {keyWingLightsToggle, "wing lights toggled (token 621)", toggle(tokenWingLights)},
    {keyBombBayOpen, "bomb-bay doors open over 4 s (token 806 to 1)", travel(motionDoors, 1)},
    {keyBombBayClose, "bomb-bay doors close over 4 s (token 806 to 0)", travel(motionDoors, 0)},
    {keyRadomeToggle,
     "radome lowered or raised over 6 s (token 869 between 0 and 1)",
     {Act::travelFlip, 0, 0, double(motionRadome)}},
    {keyMapToggle, "map toggled (simulator window, logged only)", logged(), area},
    {keyCom2WholeDown, "COM2 whole MHz down (token 870)", whole(tokenCom2Frequency, -1, 118, 135)},
    {keyCom2WholeUp, "COM2 whole MHz up (token 870)", whole(tokenCom2Frequency, 1, 118, 135)},
    {keyCom2FractionDown, "COM2 fraction down (token 870)", fraction(tokenCom2Frequency, -1, true)},
    {keyCom2FractionUp, "COM2 fraction up (token 870)", fraction(tokenCom2Frequency, 1, true)},
    {keyAdfTenthsDown, "ADF tenths down, 0 to 9 (token 18)", adf(Act::adfTenths, -1)},
    {keyAdfTenthsUp, "ADF tenths up (token 18)", adf(Act::adfTenths, 1)},
    {keySquawkThousandsDown, "transponder thousands digit down (token 38)", squawkDigit(3, -1)},
    {keySquawkHundredsDown, "transponder hundreds digit down (token 38)", squawkDigit(2, -1)},
    {keySquawkTensDown, "transponder tens digit down (token 38)", squawkDigit(1, -1)},
    {keySquawkUnitsDown, "transponder units digit down (token 38)", squawkDigit(0, -1)},
    {keyWindowToggle, "panel window of the value toggled", window(windowToggle)},
    {keyWindowOpen, "panel window of the value opened", window(windowOpen)},
    {keyWindowClose, "panel window of the value closed", window(windowClose)},
};

} // namespace

// A view of the table itself, not a copy. It stays valid for the life of the program and gives the
// rows in ascending order of event.
std::span<const EventRule> eventRules() {
    return rules;
}

// The pointer leads into the constant table, so the caller never frees it. Null means that the
// event has no row, which differs from a row that is only logged.
const EventRule* eventRule(int32_t event) {
    // Finds the first row whose event is not below the one sought. The comparison takes the row
    // first and the number second, the order in which lower_bound passes them.
    auto found = std::lower_bound(std::begin(rules), std::end(rules), event,
                                  [](const EventRule& r, int32_t e) { return r.event < e; });
    // An event above the last row gives the end, which must be ruled out before found is read. An
    // event that falls between two rows gives the next larger one, and the comparison turns that
    // into null.
    return found != std::end(rules) && found->event == event ? found : nullptr;
}

} // namespace host
