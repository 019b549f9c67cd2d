#include "host/core/sim_model.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Variables of the parked aircraft (token, value).
constexpr struct {
    int32_t token;
    double value;
} parkedAircraft[] = {
    {60, 1},                                    // on the ground
    {753, 28},                                  // main supply level (volts)
    {755, 28},                                  // navigation supply level
    {75, 1013.25},                              // barometric setting, millibars
    {23, 0x1850},                               // COM1 118.50
    {870, 0x2190},                              // COM2 121.90
    {24, 0x1030},                               // NAV1 110.30
    {27, 0x1370},                               // NAV2 113.70
    {16, 0x0344},                               // ADF 344.0 kHz
    {18, 0},                                    //
    {38, 0x1200},                               // transponder 1200
    {355, 1},                                   // DME paired with NAV1
    {331, 1},                                   // gear handle down
    {332, 16384},                               // gear legs down and locked
    {333, 16384},  {334, 16384},  {323, 32767}, // parking brake set
    {631, 518.67},                              // turbine temperatures at 15 C
    {650, 518.67}, {561, 518.67},               // oil temperatures
    {571, 518.67}, {341, 15},                   // outside air temperature, C
    {292, 500},                                 // fuel tank capacities, gallons
    {294, 200},    {298, 500},    {300, 200},
    {291, 0.9}, // fuel tank levels, fraction of capacity
    {293, 0.9},    {297, 0.9},    {299, 0.9},
    {851, 1},                // NAV1 course and glide-slope signals valid
    {852, 1},      {853, 1}, // to
    {560, 1},                // fuel levers open
    {570, 1},
};

const std::vector<EventRule> rules = {
    {65564, "ATC window toggled (simulator window, logged only)"},
    {65636, "COM1 whole MHz down, 118 to 135 with wrap-around (token 23)"},
    {65637, "COM1 whole MHz up (token 23)"},
    {65638, "COM1 fraction down by 25 kHz, no carry (token 23)"},
    {65639, "COM1 fraction up by 25 kHz (token 23)"},
    {65640, "NAV1 whole MHz down, 108 to 117 with wrap-around (token 24)"},
    {65641, "NAV1 whole MHz up (token 24)"},
    {65642, "NAV1 fraction down by 50 kHz, no carry (token 24)"},
    {65643, "NAV1 fraction up by 50 kHz (token 24)"},
    {65644, "NAV2 whole MHz down (token 27)"},
    {65645, "NAV2 whole MHz up (token 27)"},
    {65646, "NAV2 fraction down (token 27)"},
    {65647, "NAV2 fraction up (token 27)"},
    {65648, "ADF hundreds up, 1 to 17 with wrap-around: 100 to 1799 kHz (tokens 16, 18)"},
    {65649, "ADF tens digit up, no carry (token 16)"},
    {65650, "ADF units digit up, no carry (token 16)"},
    {65651, "transponder thousands digit up, 0 to 7 (token 38)"},
    {65652, "transponder hundreds digit up (token 38)"},
    {65653, "transponder tens digit up (token 38)"},
    {65654, "transponder units digit up (token 38)"},
    {65666, "ADF hundreds down (tokens 16, 18)"},
    {65667, "ADF tens digit down (token 16)"},
    {65668, "ADF units digit down (token 16)"},
    {65716, "course set to the value, degrees (token 45; NAV1 course 854 follows)"},
    {65726, "altitude hold toggled (token 108)"},
    {65734, "next panel view (logged only)"},
    {65735, "previous panel view (logged only)"},
    {65750, "panel lights toggled (token 10)"},
    {65751, "landing lights toggled (token 14)"},
    {65752, "parking brake toggled (token 323: 0 or 32767)"},
    {65758,
     "flaps one notch down, 4 notches (handle token 328; position 330 moves over 4 s a notch)"},
    {65759, "flaps one notch up"},
    {65791, "autopilot off"},
    {65792, "autopilot on"},
    {65806, "glide-slope mode on (token 112)"},
    {65811, "radio (navigation) mode on (token 105)"},
    {65814, "glide-slope mode off (token 112)"},
    {65819, "radio mode off (token 105)"},
    {65820, "power lever 1 set to value / 16384 (token 558)"},
    {65821, "power lever 2 set to value / 16384 (token 568)"},
    {65832, "radio audio reset (logged only)"},
    {65836, "ADF audio off (logged only)"},
    {65841, "ADF audio on (logged only)"},
    {65875, "panel view reset (logged only)"},
    {65876, "kneeboard toggled (simulator window, logged only)"},
    {65883, "barometric setting up by 0.01 inHg (token 75, millibars)"},
    {65884, "barometric setting down by 0.01 inHg"},
    {65923, "narrow lever 1 set to value / 16384 (token 559)"},
    {65924, "narrow lever 2 set to value / 16384 (token 569)"},
    {65964, "power lever 1 out of reverse, to idle (token 558 = 0)"},
    {65966, "power lever 1 one step further back, into reverse down to -6404 / 16384"},
    {65969, "power lever 2 out of reverse, to idle (token 568 = 0)"},
    {65971, "power lever 2 one step further back, into reverse"},
    {65983, "engine 1 fuel lever open (token 560 = 1)"},
    {65987, "engine 1 fuel cut off (token 560 = 0): the engine runs down"},
    {65988, "engine 2 fuel lever open (token 570 = 1)"},
    {65992, "engine 2 fuel cut off (token 570 = 0): the engine runs down"},
    {66042, "heading bug set to the value, degrees (token 855)"},
    {66069, "yaw damper on"},
    {66070, "yaw damper off"},
    {66079, "gear up: handle token 331 = 0, legs 332-334 travel to 0 over 8 s"},
    {66080, "gear down: handle 331 = 1, legs travel to 16384"},
    {66106, "heading mode on (token 106)"},
    {66107, "heading mode off (token 106)"},
    {66240, "taxi lights toggled (token 369)"},
    {66286, "DME source toggled between NAV1 and NAV2 (token 355: 1 or 2)"},
    {66287, "propeller synchroniser toggled (token 788)"},
    {66288, "flight director toggled (token 792)"},
    {66300, "engine 1 start: with fuel on, the turbines spool up over 20 s"},
    {66301, "engine 2 start"},
    {66318, "attitude-bar adjustment up by 5, to 100 (token 612)"},
    {66319, "attitude-bar adjustment down by 5, to -100 (token 612)"},
    {66321, "decision height up by 10 ft (value 1) or 50 ft (value 0) (token 615, metres)"},
    {66322, "decision height down by 10 ft (value 1) or 50 ft (value 0)"},
    {66378, "wing lights toggled (token 621)"},
    {66383, "bomb-bay doors open over 4 s (token 806 to 1)"},
    {66384, "bomb-bay doors close over 4 s (token 806 to 0)"},
    {66391, "radome lowered or raised over 6 s (token 869 between 0 and 1)"},
    {66432, "map toggled (simulator window, logged only)"},
    {66436, "COM2 whole MHz down (token 870)"},
    {66437, "COM2 whole MHz up (token 870)"},
    {66438, "COM2 fraction down (token 870)"},
    {66440, "COM2 fraction up (token 870)"},
    {66453, "ADF tenths down, 0 to 9 (token 18)"},
    {66454, "ADF tenths up (token 18)"},
    {66455, "transponder thousands digit down (token 38)"},
    {66456, "transponder hundreds digit down (token 38)"},
    {66457, "transponder tens digit down (token 38)"},
    {66458, "transponder units digit down (token 38)"},
    {66506, "panel window of the value toggled"},
    {66507, "panel window of the value opened"},
    {66508, "panel window of the value closed"},
};

constexpr double feetPerMetre = 3.28084;
constexpr double gearTravelSeconds = 8;
constexpr double doorTravelSeconds = 4;
constexpr double radomeTravelSeconds = 6;
constexpr double flapNotchSeconds = 4;
constexpr double flapNotches[] = {0, 5460, 10920, 14560, 16382};
constexpr double fullLegTravel = 16384;
constexpr double reverseLimit = -6404.0 / 16384.0;
constexpr double reverseStep = 0.05;
// Engine turbine speed: idle, full power, and how fast it spools.
constexpr double idleSpeed = 62;
constexpr double fullSpeed = 102;
constexpr double spoolPerSecond = 4;
constexpr double runDownPerSecond = 5;

double moveToward(double value, double target, double step) {
    if (value < target)
        return std::min(target, value + step);
    return std::max(target, value - step);
}

uint32_t bcd(int value, int digits) {
    uint32_t out = 0;
    for (int i = 0; i < digits; ++i) {
        out |= static_cast<uint32_t>(value % 10) << (4 * i);
        value /= 10;
    }
    return out;
}

int decimal(uint32_t bcdValue, int digits) {
    int out = 0;
    for (int i = digits - 1; i >= 0; --i)
        out = out * 10 + static_cast<int>((bcdValue >> (4 * i)) & 0xF);
    return out;
}

int wrap(int value, int lowest, int highest) {
    int span = highest - lowest + 1;
    return lowest + ((value - lowest) % span + span) % span;
}

} // namespace

const std::vector<EventRule>& eventRules() {
    return rules;
}

uint32_t bcdStepWhole(uint32_t value, int step, int lowest, int highest) {
    int whole = 100 + decimal(value >> 8, 2);
    whole = wrap(whole + step, lowest, highest);
    return bcd(whole - 100, 2) << 8 | (value & 0xFF);
}

uint32_t bcdStepFraction(uint32_t value, int step, bool com) {
    int hundredths = decimal(value & 0xFF, 2);
    int next;
    if (com) {
        // 25 kHz channels show their first two decimals: .00 .02 .05 .07 .10 ...
        int khz = hundredths * 10 + (hundredths % 5 == 2 ? 5 : 0);
        khz = wrap(khz + 25 * step, 0, 999);
        next = khz / 10;
    } else {
        next = wrap(hundredths + 5 * step, 0, 99);
    }
    return (value & ~0xFFu) | bcd(next, 2);
}

uint32_t bcdStepDigit(uint32_t value, int digit, int step, int base) {
    int shift = 4 * digit;
    int d = static_cast<int>((value >> shift) & 0xF);
    d = wrap(d + step, 0, base - 1);
    return (value & ~(0xFu << shift)) | static_cast<uint32_t>(d) << shift;
}

SimModel::SimModel(Sim& sim) : sim_(sim) {
    for (const auto& v : parkedAircraft)
        sim_.set(v.token, v.value);
    sim_.onKeyEvent = [this](Sim&, const KeyEvent& e) { apply(e); };
}

SimModel::~SimModel() {
    sim_.onKeyEvent = nullptr;
}

bool SimModel::knows(int32_t event) const {
    return std::any_of(rules.begin(), rules.end(),
                       [event](const EventRule& r) { return r.event == event; });
}

void SimModel::apply(const KeyEvent& e) {
    Sim& s = sim_;
    auto toggle = [&](int32_t token) { s.set(token, s.get(token) != 0 ? 0 : 1); };
    auto code = [&](int32_t token) { return static_cast<uint32_t>(s.get(token)); };
    auto setCode = [&](int32_t token, uint32_t v) { s.set(token, static_cast<double>(v)); };
    auto whole = [&](int32_t token, int step, int lo, int hi) {
        setCode(token, bcdStepWhole(code(token), step, lo, hi));
    };
    auto fraction = [&](int32_t token, int step, bool com) {
        setCode(token, bcdStepFraction(code(token), step, com));
    };
    auto xpdrDigit = [&](int digit, int step) {
        setCode(38, bcdStepDigit(code(38), digit, step, 8));
    };
    auto adfKilohertz = [&]() { return decimal(code(16), 3) + ((code(18) & 0x100) ? 1000 : 0); };
    auto setAdf = [&](int khz) {
        setCode(16, bcd(khz % 1000, 3));
        setCode(18, (code(18) & 0xFF) | (khz >= 1000 ? 0x100u : 0u));
    };
    auto adfDigit = [&](int digit, int step) {
        int khz = adfKilohertz();
        setAdf((khz / 1000) * 1000 + decimal(bcdStepDigit(bcd(khz % 1000, 3), digit, step, 10), 3));
    };
    auto decisionHeight = [&](int sign) {
        double feet = e.value != 0 ? 10 : 50;
        s.set(615, std::max(0.0, s.get(615) + sign * feet / feetPerMetre));
    };
    switch (e.id) {
    case 65636: whole(23, -1, 118, 135); break;
    case 65637: whole(23, 1, 118, 135); break;
    case 65638: fraction(23, -1, true); break;
    case 65639: fraction(23, 1, true); break;
    case 66436: whole(870, -1, 118, 135); break;
    case 66437: whole(870, 1, 118, 135); break;
    case 66438: fraction(870, -1, true); break;
    case 66440: fraction(870, 1, true); break;
    case 65640: whole(24, -1, 108, 117); break;
    case 65641: whole(24, 1, 108, 117); break;
    case 65642: fraction(24, -1, false); break;
    case 65643: fraction(24, 1, false); break;
    case 65644: whole(27, -1, 108, 117); break;
    case 65645: whole(27, 1, 108, 117); break;
    case 65646: fraction(27, -1, false); break;
    case 65647: fraction(27, 1, false); break;
    case 65648: setAdf(wrap(adfKilohertz() / 100 + 1, 1, 17) * 100 + adfKilohertz() % 100); break;
    case 65666: setAdf(wrap(adfKilohertz() / 100 - 1, 1, 17) * 100 + adfKilohertz() % 100); break;
    case 65649: adfDigit(1, 1); break;
    case 65667: adfDigit(1, -1); break;
    case 65650: adfDigit(0, 1); break;
    case 65668: adfDigit(0, -1); break;
    case 66454:
        setCode(18,
                (code(18) & 0x100) | static_cast<uint32_t>(wrap(int(code(18) & 0xFF) + 1, 0, 9)));
        break;
    case 66453:
        setCode(18,
                (code(18) & 0x100) | static_cast<uint32_t>(wrap(int(code(18) & 0xFF) - 1, 0, 9)));
        break;
    case 65651: xpdrDigit(3, 1); break;
    case 66455: xpdrDigit(3, -1); break;
    case 65652: xpdrDigit(2, 1); break;
    case 66456: xpdrDigit(2, -1); break;
    case 65653: xpdrDigit(1, 1); break;
    case 66457: xpdrDigit(1, -1); break;
    case 65654: xpdrDigit(0, 1); break;
    case 66458: xpdrDigit(0, -1); break;
    case 65716:
        s.set(45, e.value);
        s.set(854, e.value);
        break;
    case 66042: s.set(855, e.value); break;
    case 65726: toggle(108); break;
    case 66288: toggle(792); break;
    case 66106: s.set(106, 1); break;
    case 66107: s.set(106, 0); break;
    case 65811: s.set(105, 1); break;
    case 65819: s.set(105, 0); break;
    case 65806: s.set(112, 1); break;
    case 65814: s.set(112, 0); break;
    case 65750: toggle(10); break;
    case 65751: toggle(14); break;
    case 66240: toggle(369); break;
    case 66378: toggle(621); break;
    case 66287: toggle(788); break;
    case 65752: s.set(323, s.get(323) > 32000 ? 0 : 32767); break;
    case 65758: s.set(328, flapHandle_ = std::min(flapHandle_ + 1, 4)); break;
    case 65759: s.set(328, flapHandle_ = std::max(flapHandle_ - 1, 0)); break;
    case 65820: s.set(558, e.value / 16384.0); break;
    case 65821: s.set(568, e.value / 16384.0); break;
    case 65923: s.set(559, e.value / 16384.0); break;
    case 65924: s.set(569, e.value / 16384.0); break;
    case 65964: s.set(558, 0); break;
    case 65969: s.set(568, 0); break;
    case 65966: s.set(558, std::max(reverseLimit, std::min(s.get(558), 0.0) - reverseStep)); break;
    case 65971: s.set(568, std::max(reverseLimit, std::min(s.get(568), 0.0) - reverseStep)); break;
    case 65883: s.set(75, s.get(75) + 0.3386389); break;
    case 65884: s.set(75, s.get(75) - 0.3386389); break;
    case 65983: s.set(560, 1); break;
    case 65988: s.set(570, 1); break;
    case 65987: s.set(560, 0); break;
    case 65992: s.set(570, 0); break;
    case 66300: engines_[0].starting = true; break;
    case 66301: engines_[1].starting = true; break;
    case 66079:
        s.set(331, 0);
        gearTarget_ = 0;
        break;
    case 66080:
        s.set(331, 1);
        gearTarget_ = fullLegTravel;
        break;
    case 66383: doorTarget_ = 1; break;
    case 66384: doorTarget_ = 0; break;
    case 66391: radomeTarget_ = radomeTarget_ > 0.5 ? 0 : 1; break;
    case 66286: s.set(355, s.get(355) == 2 ? 1 : 2); break;
    case 66318: s.set(612, std::min(100.0, s.get(612) + 5)); break;
    case 66319: s.set(612, std::max(-100.0, s.get(612) - 5)); break;
    case 66321: decisionHeight(1); break;
    case 66322: decisionHeight(-1); break;
    default: break; // logged only
    }
}

void SimModel::advanceEngine(int index, double seconds) {
    Engine& engine = engines_[index];
    const int32_t lp = index == 0 ? 625 : 644, hp = index == 0 ? 624 : 643;
    const int32_t temp = index == 0 ? 631 : 650, flow = index == 0 ? 638 : 657;
    const int32_t torque = index == 0 ? 629 : 648, oilPress = index == 0 ? 562 : 572;
    const int32_t oilTemp = index == 0 ? 561 : 571, lever = index == 0 ? 558 : 568;
    bool fuelOn = sim_.get(index == 0 ? 560 : 570) != 0;
    if (!fuelOn)
        engine.starting = false;
    bool running = fuelOn && (engine.starting || engine.speed > idleSpeed * 0.8);
    double power = std::max(0.0, sim_.get(lever));
    double target = running ? idleSpeed + (fullSpeed - idleSpeed) * power : 0.0;
    double rate = running ? spoolPerSecond : runDownPerSecond;
    engine.speed = moveToward(engine.speed, target, rate * seconds);
    if (engine.speed >= idleSpeed * 0.95)
        engine.starting = false;
    double load = engine.speed / fullSpeed;
    sim_.set(lp, engine.speed);
    sim_.set(hp, engine.speed * 0.56);
    double celsius = 15 + (running ? 450 + 280 * power : 0) * std::min(1.0, load * 1.4);
    sim_.set(temp, celsius * 1.8 + 491.67);
    sim_.set(flow, running ? 180 + 900 * power * load : 0);
    sim_.set(torque, running ? 0.6 * power * load : 0);
    sim_.set(oilPress, 10800 * std::min(1.0, load * 1.5));
    sim_.set(oilTemp, (15 + 70 * load) * 1.8 + 491.67);
}

void SimModel::advance(double seconds) {
    sim_.set(604, sim_.get(604) + seconds);
    // The three legs travel at slightly different speeds, as real gear does.
    const double legRates[] = {1.0, 0.93, 0.97};
    for (int leg = 0; leg < 3; ++leg)
        sim_.set(332 + leg,
                 moveToward(sim_.get(332 + leg), gearTarget_,
                            legRates[leg] * fullLegTravel / gearTravelSeconds * seconds));
    sim_.set(806, moveToward(sim_.get(806), doorTarget_, seconds / doorTravelSeconds));
    sim_.set(869, moveToward(sim_.get(869), radomeTarget_, seconds / radomeTravelSeconds));
    sim_.set(330, moveToward(sim_.get(330), flapNotches[flapHandle_],
                             (flapNotches[1] / flapNotchSeconds) * seconds));
    for (int i = 0; i < 2; ++i)
        advanceEngine(i, seconds);
    // The decision-height lamp of the radio altimeter.
    sim_.set(616, sim_.get(614) <= sim_.get(615) && sim_.get(615) > 0 ? 1 : 0);
    // NAV1 course shown by the HSI follows the selected course.
    sim_.set(854, sim_.get(45));
}

} // namespace host
