// The rows of our simulation model: each key event the module sends or names, what it means in
// our model and the small action that carries it out.
#include <algorithm>
#include <limits>

#include "host/core/sim_model.h"
#include "model/tokens.h"

namespace host {

namespace {

constexpr double leverScale = 1.0 / 16384; // the levers' events carry a position x 16384
constexpr double noLimit = std::numeric_limits<double>::infinity();

constexpr Action logged() {
    return {};
}
constexpr Action toggle(int32_t token, double off = 0, double on = 1) {
    return {Act::toggle, token, off, on};
}
constexpr Action set(int32_t token, double value) {
    return {Act::set, token, value};
}
constexpr Action setValue(int32_t token, double scale = 1, int32_t also = 0) {
    return {Act::setValue, token, scale, 0, 0, also};
}
constexpr Action step(int32_t token, double by, double lowest, double highest) {
    return {Act::step, token, by, lowest, highest};
}
constexpr Action decisionHeight(double sign) {
    return {Act::stepHeight, tokenDecisionHeight, sign, 10, 50};
}
constexpr Action whole(int32_t token, int by, int lowest, int highest) {
    return {Act::bcdWhole, token, double(by), double(lowest), double(highest)};
}
constexpr Action fraction(int32_t token, int by, bool com) {
    return {Act::bcdFraction, token, double(by), com ? 1.0 : 0.0};
}
constexpr Action squawkDigit(int digit, int by) {
    return {Act::bcdDigit, tokenSquawk, double(by), double(digit), 8};
}
constexpr Action adf(Act act, int by, int digit = 0) {
    return {act, tokenAdfKilohertz, double(by), double(digit)};
}
constexpr Action reverse(int32_t lever) {
    return {Act::reverse, lever};
}
constexpr Action gear(bool down) {
    return {Act::gear, tokenGearHandle, down ? 1.0 : 0.0};
}
constexpr Action travel(Motion motion, double to) {
    return {Act::travel, 0, to, double(motion)};
}
constexpr Action start(int engine) {
    return {Act::start, 0, double(engine)};
}
constexpr Action window(WindowChange change) {
    return {Act::window, 0, double(change)};
}

constexpr Sender area = Sender::area;

const EventRule rules[] = {
    {65564, "ATC window toggled (simulator window, logged only)", logged(), area},
    {65636, "COM1 whole MHz down, 118 to 135 with wrap-around (token 23)",
     whole(tokenCom1Frequency, -1, 118, 135)},
    {65637, "COM1 whole MHz up (token 23)", whole(tokenCom1Frequency, 1, 118, 135)},
    {65638, "COM1 fraction down by 25 kHz, no carry (token 23)",
     fraction(tokenCom1Frequency, -1, true)},
    {65639, "COM1 fraction up by 25 kHz (token 23)", fraction(tokenCom1Frequency, 1, true)},
    {65640, "NAV1 whole MHz down, 108 to 117 with wrap-around (token 24)",
     whole(tokenNav1Frequency, -1, 108, 117)},
    {65641, "NAV1 whole MHz up (token 24)", whole(tokenNav1Frequency, 1, 108, 117)},
    {65642, "NAV1 fraction down by 50 kHz, no carry (token 24)",
     fraction(tokenNav1Frequency, -1, false)},
    {65643, "NAV1 fraction up by 50 kHz (token 24)", fraction(tokenNav1Frequency, 1, false)},
    {65644, "NAV2 whole MHz down (token 27)", whole(tokenNav2Frequency, -1, 108, 117)},
    {65645, "NAV2 whole MHz up (token 27)", whole(tokenNav2Frequency, 1, 108, 117)},
    {65646, "NAV2 fraction down (token 27)", fraction(tokenNav2Frequency, -1, false)},
    {65647, "NAV2 fraction up (token 27)", fraction(tokenNav2Frequency, 1, false)},
    {65648, "ADF hundreds up, 1 to 17 with wrap-around: 100 to 1799 kHz (tokens 16, 18)",
     adf(Act::adfHundreds, 1)},
    {65649, "ADF tens digit up, no carry (token 16)", adf(Act::adfDigit, 1, 1)},
    {65650, "ADF units digit up, no carry (token 16)", adf(Act::adfDigit, 1, 0)},
    {65651, "transponder thousands digit up, 0 to 7 (token 38)", squawkDigit(3, 1)},
    {65652, "transponder hundreds digit up (token 38)", squawkDigit(2, 1)},
    {65653, "transponder tens digit up (token 38)", squawkDigit(1, 1)},
    {65654, "transponder units digit up (token 38)", squawkDigit(0, 1)},
    {65666, "ADF hundreds down (tokens 16, 18)", adf(Act::adfHundreds, -1)},
    {65667, "ADF tens digit down (token 16)", adf(Act::adfDigit, -1, 1)},
    {65668, "ADF units digit down (token 16)", adf(Act::adfDigit, -1, 0)},
    {65716, "course set to the value, degrees (token 45; NAV1 course 854 follows)",
     setValue(tokenSelectedCourse, 1, tokenCourse)},
    {65726, "altitude hold toggled (token 108)", toggle(tokenAltitudeHold)},
    {65734, "next panel view (logged only)", logged()},
    {65735, "previous panel view (logged only)", logged()},
    {65750, "panel lights toggled (token 10)", toggle(tokenPanelLights)},
    {65751, "landing lights toggled (token 14)", toggle(tokenLandingLights)},
    {65752, "parking brake toggled (token 323: 0 or 32767)", toggle(tokenParkingBrake, 0, 32767)},
    {65758,
     "flaps one notch down, 4 notches (handle token 328; position 330 moves over 4 s a notch)",
     step(tokenFlapHandle, 1, 0, 4), area},
    {65759, "flaps one notch up", step(tokenFlapHandle, -1, 0, 4), area},
    {65791, "autopilot off (token 103 = 0)", set(tokenAutopilotMaster, 0)},
    {65792, "autopilot on (token 103 = 1)", set(tokenAutopilotMaster, 1)},
    {65806, "glide-slope mode on (token 112)", set(tokenGlideSlopeMode, 1)},
    {65811, "radio (navigation) mode on (token 105)", set(tokenRadioMode, 1)},
    {65814, "glide-slope mode off (token 112)", set(tokenGlideSlopeMode, 0)},
    {65819, "radio mode off (token 105)", set(tokenRadioMode, 0)},
    {65820, "power lever 1 set to value / 16384 (token 558)",
     setValue(tokenPowerLever1, leverScale)},
    {65821, "power lever 2 set to value / 16384 (token 568)",
     setValue(tokenPowerLever2, leverScale)},
    {65832, "radio audio reset (logged only)", logged()},
    {65836, "ADF audio off (logged only)", logged()},
    {65841, "ADF audio on (logged only)", logged()},
    {65875, "panel view reset (logged only)", logged()},
    {65876, "kneeboard toggled (simulator window, logged only)", logged(), area},
    {65883, "barometric setting up by 0.01 inHg (token 75, millibars)",
     step(tokenBaroSetting, 0.3386389, -noLimit, noLimit), area},
    {65884, "barometric setting down by 0.01 inHg",
     step(tokenBaroSetting, -0.3386389, -noLimit, noLimit), area},
    {65923, "narrow lever 1 set to value / 16384 (token 559)",
     setValue(tokenNarrowLever1, leverScale)},
    {65924, "narrow lever 2 set to value / 16384 (token 569)",
     setValue(tokenNarrowLever2, leverScale)},
    {65964, "power lever 1 out of reverse, to idle (token 558 = 0)", set(tokenPowerLever1, 0)},
    {65966, "power lever 1 one step further back, into reverse down to -6404 / 16384",
     reverse(tokenPowerLever1)},
    {65969, "power lever 2 out of reverse, to idle (token 568 = 0)", set(tokenPowerLever2, 0)},
    {65971, "power lever 2 one step further back, into reverse", reverse(tokenPowerLever2)},
    {65983, "engine 1 fuel lever open (token 560 = 1)", set(tokenFuelLever1, 1)},
    {65987, "engine 1 fuel cut off (token 560 = 0): the engine runs down", set(tokenFuelLever1, 0)},
    {65988, "engine 2 fuel lever open (token 570 = 1)", set(tokenFuelLever2, 1)},
    {65992, "engine 2 fuel cut off (token 570 = 0): the engine runs down", set(tokenFuelLever2, 0)},
    {66042, "heading bug set to the value, degrees (token 855)", setValue(tokenHeadingBug)},
    {66069, "yaw damper on (our model's own variable 100001 = 1)", set(yawDamperVariable, 1)},
    {66070, "yaw damper off (variable 100001 = 0)", set(yawDamperVariable, 0)},
    {66079,
     "gear up: handle token 331 = 0, legs 332-334 travel to 0 over 8 s; refused on the ground "
     "(token 60)",
     gear(false), area},
    {66080, "gear down: handle 331 = 1, legs travel to 16384", gear(true), area},
    {66106, "heading mode on (token 106)", set(tokenHeadingMode, 1)},
    {66107, "heading mode off (token 106)", set(tokenHeadingMode, 0)},
    {66240, "taxi lights toggled (token 369)", toggle(tokenTaxiLights)},
    {66286, "DME source toggled between NAV1 and NAV2 (token 355: 1 or 2)",
     toggle(tokenDmeSource, 1, 2)},
    {66287, "propeller synchroniser toggled (token 788)", toggle(tokenPropSynch)},
    {66288, "flight director toggled (token 792)", toggle(tokenFlightDirector)},
    {66300, "engine 1 start: with fuel on, the turbines spool up over 20 s", start(0)},
    {66301, "engine 2 start", start(1)},
    {66318, "attitude-bar adjustment up by 5, to 100 (token 612)",
     step(tokenAttitudeBar, 5, -100, 100), area},
    {66319, "attitude-bar adjustment down by 5, to -100 (token 612)",
     step(tokenAttitudeBar, -5, -100, 100), area},
    {66321, "decision height up by 10 ft (value 1) or 50 ft (value 0) (token 615, metres)",
     decisionHeight(1)},
    {66322, "decision height down by 10 ft (value 1) or 50 ft (value 0)", decisionHeight(-1)},
    {66378, "wing lights toggled (token 621)", toggle(tokenWingLights)},
    {66383, "bomb-bay doors open over 4 s (token 806 to 1)", travel(motionDoors, 1)},
    {66384, "bomb-bay doors close over 4 s (token 806 to 0)", travel(motionDoors, 0)},
    {66391,
     "radome lowered or raised over 6 s (token 869 between 0 and 1)",
     {Act::travelFlip, 0, 0, double(motionRadome)}},
    {66432, "map toggled (simulator window, logged only)", logged(), area},
    {66436, "COM2 whole MHz down (token 870)", whole(tokenCom2Frequency, -1, 118, 135)},
    {66437, "COM2 whole MHz up (token 870)", whole(tokenCom2Frequency, 1, 118, 135)},
    {66438, "COM2 fraction down (token 870)", fraction(tokenCom2Frequency, -1, true)},
    {66440, "COM2 fraction up (token 870)", fraction(tokenCom2Frequency, 1, true)},
    {66453, "ADF tenths down, 0 to 9 (token 18)", adf(Act::adfTenths, -1)},
    {66454, "ADF tenths up (token 18)", adf(Act::adfTenths, 1)},
    {66455, "transponder thousands digit down (token 38)", squawkDigit(3, -1)},
    {66456, "transponder hundreds digit down (token 38)", squawkDigit(2, -1)},
    {66457, "transponder tens digit down (token 38)", squawkDigit(1, -1)},
    {66458, "transponder units digit down (token 38)", squawkDigit(0, -1)},
    {66506, "panel window of the value toggled", window(windowToggle)},
    {66507, "panel window of the value opened", window(windowOpen)},
    {66508, "panel window of the value closed", window(windowClose)},
};

} // namespace

std::span<const EventRule> eventRules() {
    return rules;
}

const EventRule* eventRule(int32_t event) {
    auto found = std::lower_bound(std::begin(rules), std::end(rules), event,
                                  [](const EventRule& r, int32_t e) { return r.event < e; });
    return found != std::end(rules) && found->event == event ? found : nullptr;
}

} // namespace host
