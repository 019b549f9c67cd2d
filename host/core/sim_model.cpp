#include "host/core/sim_model.h"

#include <algorithm>
#include <cmath>

#include "host/core/bcd.h"
#include "model/tokens.h"
#include "model/units.h"

namespace host {

namespace {

// Variables of the parked aircraft (token, value).
constexpr struct {
    int32_t token;
    double value;
} parkedAircraft[] = {
    {tokenOnGround, 1},
    {tokenMainSupply, 28}, // volts
    {tokenNavSupply, 28},
    {tokenBaroSetting, 1013.25},
    {tokenCom1Frequency, 0x1850}, // 118.50
    {tokenCom2Frequency, 0x2190}, // 121.90
    {tokenNav1Frequency, 0x1030}, // 110.30
    {tokenNav2Frequency, 0x1370}, // 113.70
    {tokenAdfKilohertz, 0x0344},  // 344.0 kHz
    {tokenAdfTenths, 0},
    {tokenSquawk, 0x1200},
    {tokenDmeSource, 1}, // NAV1
    {tokenGearHandle, 1},
    {tokenNoseLeg, 16384}, // down and locked
    {tokenLeftLeg, 16384},
    {tokenRightLeg, 16384},
    {tokenParkingBrake, parkingBrakeSet},
    {tokenTurbineTemperature1, rankineFromCelsius(15)},
    {tokenTurbineTemperature2, rankineFromCelsius(15)},
    {tokenOilTemperature1, rankineFromCelsius(15)},
    {tokenOilTemperature2, rankineFromCelsius(15)},
    {tokenOutsideTemperature, 15},
    {tokenLeftMainCapacity, 500}, // gallons
    {tokenLeftAuxCapacity, 200},
    {tokenRightMainCapacity, 500},
    {tokenRightAuxCapacity, 200},
    {tokenLeftMainLevel, 0.9 * fullTankLevel},
    {tokenLeftAuxLevel, 0.9 * fullTankLevel},
    {tokenRightMainLevel, 0.9 * fullTankLevel},
    {tokenRightAuxLevel, 0.9 * fullTankLevel},
    {tokenLoadFactor, 624}, // 1 g, at rest as in flight
    {tokenDmeDistance, -1}, // no station (no runway named): dashes, and the HSI's flags show
    {tokenCourseValid, 0},
    {tokenGlideSlopeValid, 0},
    {tokenToFrom, 1},
    {tokenFuelLever1, 1},
    {tokenFuelLever2, 1},
};

constexpr double gearTravelSeconds = 8;
constexpr double doorTravelSeconds = 4;
constexpr double radomeTravelSeconds = 6;
constexpr double flapNotchSeconds = 4;
constexpr double flapNotches[] = {0, 5460, 10920, 14560, flapPositionFull};
constexpr double fullLegTravel = 16384;
constexpr double reverseLimit = -6404.0 / 16384.0;
constexpr double reverseStep = 0.05;
// Engine turbine speed: idle, full power, and how fast it spools.
constexpr double idleSpeed = 62;
constexpr double fullSpeed = 102;
constexpr double spoolPerSecond = 4;
constexpr double runDownPerSecond = 5;
constexpr double secondsPerHour = 3600;
// The runway's ILS: the localizer beyond the far end of a runway this long, the glide-slope
// antenna this far past the threshold, their full-scale deviations and ranges.
constexpr double runwayLengthNm = 1.5;
constexpr double glideSlopeAntennaNm = 0.16;
constexpr double glideSlopeDegrees = 3;
constexpr double localizerFullScale = 2.5; // degrees either way
constexpr double glideSlopeFullScale = 0.7;
constexpr double localizerRangeNm = 18, localizerWidestDegrees = 35;
constexpr double glideSlopeRangeNm = 10, glideSlopeWidestDegrees = 8;
constexpr double feetPerNm = 6076.12;
constexpr double degreesPerRadian = 57.29577951308232;

double moveToward(double value, double target, double step) {
    if (value < target)
        return std::min(target, value + step);
    return std::max(target, value - step);
}

int wrap(int value, int lowest, int highest) {
    int span = highest - lowest + 1;
    return lowest + ((value - lowest) % span + span) % span;
}

} // namespace

uint32_t bcdStepWhole(uint32_t value, int step, int lowest, int highest) {
    int whole = 100 + fromBcd(value >> 8, 2);
    whole = wrap(whole + step, lowest, highest);
    return toBcd(whole - 100, 2) << 8 | (value & 0xFF);
}

uint32_t bcdStepFraction(uint32_t value, int step, bool com) {
    int hundredths = fromBcd(value & 0xFF, 2);
    int next;
    if (com) {
        // 25 kHz channels show their first two decimals: .00 .02 .05 .07 .10 ...
        int khz = hundredths * 10 + (hundredths % 5 == 2 ? 5 : 0);
        khz = wrap(khz + 25 * step, 0, 999);
        next = khz / 10;
    } else {
        next = wrap(hundredths + 5 * step, 0, 99);
    }
    return (value & ~0xFFu) | toBcd(next, 2);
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
}

const char* SimModel::apply(const KeyEvent& e) {
    const EventRule* rule = eventRule(e.id);
    if (rule == nullptr)
        return nullptr;
    const Action& a = rule->action;
    Sim& s = sim_;
    const int32_t t = a.token;
    // The codes are the words the module reads, whatever the store holds.
    auto code = [&](int32_t token) { return static_cast<uint32_t>(s.getWord(token)); };
    auto setCode = [&](int32_t token, uint32_t v) { s.set(token, static_cast<double>(v)); };
    const int by = static_cast<int>(a.a);
    // The ADF in kHz: hundreds, tens and units in token 16, the thousand in token 18's 0x100.
    auto adfKilohertz = [&] {
        return fromBcd(code(tokenAdfKilohertz), 3) + ((code(tokenAdfTenths) & 0x100) ? 1000 : 0);
    };
    auto setAdf = [&](int khz) {
        setCode(tokenAdfKilohertz, toBcd(khz % 1000, 3));
        setCode(tokenAdfTenths, (code(tokenAdfTenths) & 0xFF) | (khz >= 1000 ? 0x100u : 0u));
    };
    switch (a.act) {
    case Act::none:
    case Act::window: break;
    case Act::toggle: s.set(t, s.get(t) == a.b ? a.a : a.b); break;
    case Act::set: s.set(t, a.a); break;
    case Act::setValue:
        s.set(t, e.value * a.a);
        if (a.also != 0)
            s.set(a.also, e.value * a.a);
        break;
    case Act::step: s.set(t, std::clamp(s.get(t) + a.a, a.b, a.c)); break;
    case Act::stepHeight: {
        double feet = e.value != 0 ? a.b : a.c;
        s.set(t, std::max(0.0, s.get(t) + a.a * feet / feetPerMetre));
        break;
    }
    case Act::bcdWhole:
        setCode(t, bcdStepWhole(code(t), by, static_cast<int>(a.b), static_cast<int>(a.c)));
        break;
    case Act::bcdFraction: setCode(t, bcdStepFraction(code(t), by, a.b != 0)); break;
    case Act::bcdDigit:
        setCode(t, bcdStepDigit(code(t), static_cast<int>(a.b), by, static_cast<int>(a.c)));
        break;
    case Act::adfHundreds: {
        int khz = adfKilohertz();
        setAdf(wrap(khz / 100 + by, 1, 17) * 100 + khz % 100);
        break;
    }
    case Act::adfDigit: {
        int khz = adfKilohertz();
        uint32_t lower = bcdStepDigit(toBcd(khz % 1000, 3), static_cast<int>(a.b), by, 10);
        setAdf((khz / 1000) * 1000 + fromBcd(lower, 3));
        break;
    }
    case Act::adfTenths: {
        uint32_t tenths = code(tokenAdfTenths);
        setCode(tokenAdfTenths,
                (tenths & 0x100) | static_cast<uint32_t>(wrap(int(tenths & 0xFF) + by, 0, 9)));
        break;
    }
    case Act::reverse:
        s.set(t, std::max(reverseLimit, std::min(s.get(t), 0.0) - reverseStep));
        break;
    case Act::gear:
        // Weight on wheels locks the handle down, parking brake set or not.
        if (a.a == 0 && s.get(tokenOnGround) > 0)
            return "the gear stays down: weight on wheels";
        s.set(t, a.a);
        break;
    case Act::travel: targets_[static_cast<int>(a.b)] = a.a; break;
    case Act::travelFlip: {
        double& target = targets_[static_cast<int>(a.b)];
        target = target > 0.5 ? 0 : 1;
        break;
    }
    case Act::start: engines_[static_cast<int>(a.a)].starting = true; break;
    }
    return nullptr;
}

void SimModel::advanceEngine(int index, double seconds) {
    Engine& engine = engines_[index];
    const bool one = index == 0;
    const int32_t lp = one ? tokenLpTurbine1 : tokenLpTurbine2;
    const int32_t hp = one ? tokenHpTurbine1 : tokenHpTurbine2;
    const int32_t temp = one ? tokenTurbineTemperature1 : tokenTurbineTemperature2;
    const int32_t flow = one ? tokenFuelFlow1 : tokenFuelFlow2;
    const int32_t torque = one ? tokenTorque1 : tokenTorque2;
    const int32_t oilPress = one ? tokenOilPressure1 : tokenOilPressure2;
    const int32_t oilTemp = one ? tokenOilTemperature1 : tokenOilTemperature2;
    const int32_t lever = one ? tokenPowerLever1 : tokenPowerLever2;
    const int32_t tank = one ? tokenLeftMainLevel : tokenRightMainLevel;
    const int32_t capacity = one ? tokenLeftMainCapacity : tokenRightMainCapacity;
    bool fuelOn = sim_.get(one ? tokenFuelLever1 : tokenFuelLever2) != 0;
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
    // Idle about 415 C, full power 685 C: the dial's green band (400 to 700) holds every steady
    // power.
    double celsius = 15 + (running ? 470 + 200 * power : 0) * std::min(1.0, load * 1.4);
    sim_.set(temp, rankineFromCelsius(celsius));
    double poundsPerHour = running ? 180 + 900 * power * load : 0;
    sim_.set(flow, poundsPerHour);
    sim_.set(torque, running ? 0.6 * power * load : 0);
    sim_.set(oilPress, 10800 * std::min(1.0, load * 1.5));
    sim_.set(oilTemp, rankineFromCelsius(15 + 70 * load));
    // Each engine draws from its own side's main tank.
    double gallons =
        poundsPerHour * kilogramsPerPound / kilogramsPerGallon * seconds / secondsPerHour;
    if (sim_.get(capacity) > 0)
        sim_.set(tank,
                 std::max(0.0, sim_.get(tank) - gallons / sim_.get(capacity) * fullTankLevel));
}

void SimModel::advance(double seconds) {
    sim_.set(tokenClock, sim_.get(tokenClock) + seconds);
    // The three legs follow the handle, each at its own speed, as real gear does.
    const int32_t legs[] = {tokenNoseLeg, tokenLeftLeg, tokenRightLeg};
    const double legRates[] = {1.0, 0.93, 0.97};
    double legTarget = sim_.get(tokenGearHandle) != 0 ? fullLegTravel : 0;
    for (int leg = 0; leg < 3; ++leg)
        sim_.set(legs[leg],
                 moveToward(sim_.get(legs[leg]), legTarget,
                            legRates[leg] * fullLegTravel / gearTravelSeconds * seconds));
    sim_.set(tokenBombBayDoor, moveToward(sim_.get(tokenBombBayDoor), targets_[motionDoors],
                                          seconds / doorTravelSeconds));
    sim_.set(tokenRadome, moveToward(sim_.get(tokenRadome), targets_[motionRadome],
                                     seconds / radomeTravelSeconds));
    // Clamped as a double: a stored handle beyond the int range (or NaN) must not be converted.
    double handle = sim_.get(tokenFlapHandle);
    int notch = handle >= 4 ? 4 : handle > 0 ? static_cast<int>(handle) : 0;
    sim_.set(tokenFlapPosition, moveToward(sim_.get(tokenFlapPosition), flapNotches[notch],
                                           (flapNotches[1] / flapNotchSeconds) * seconds));
    for (int i = 0; i < 2; ++i)
        advanceEngine(i, seconds);
    // The decision-height lamp of the radio altimeter.
    double dh = sim_.get(tokenDecisionHeight);
    sim_.set(tokenDecisionHeightLamp, sim_.get(tokenRadioAltitude) <= dh && dh > 0 ? 1 : 0);
    // The HSI's course follows the selected course.
    sim_.set(tokenCourse, sim_.get(tokenSelectedCourse));
    advanceApproach(seconds);
}

void SimModel::advanceApproach(double seconds) {
    // Without a runway the signals stay as they are: none from the parked aircraft (flags
    // showing, DME dashes), or what a scenario or a test set.
    double course = sim_.get(runwayCourseVariable);
    if (!(course > 0 && course <= 360))
        return;
    double knots = std::max(0.0, sim_.get(tokenAirspeed));
    double across = (sim_.get(tokenHeading) - course) / degreesPerRadian;
    double along =
        sim_.get(runwayDistanceVariable) - knots * std::cos(across) * seconds / secondsPerHour;
    double offset =
        sim_.get(runwayOffsetVariable) + knots * std::sin(across) * seconds / secondsPerHour;
    sim_.set(runwayDistanceVariable, along);
    sim_.set(runwayOffsetVariable, offset);
    double height = (sim_.get(tokenAltitude) - sim_.get(runwayElevationVariable)) / feetPerNm;
    // Right of the centre line the course lies to the left: positive, as token 849 counts it.
    double toLocalizer = along + runwayLengthNm;
    double localizer = std::atan2(offset, toLocalizer) * degreesPerRadian;
    bool courseValid = toLocalizer > 0 && std::hypot(toLocalizer, offset) < localizerRangeNm &&
                       std::abs(localizer) < localizerWidestDegrees;
    sim_.set(tokenCourseValid, courseValid ? 1 : 0);
    sim_.set(tokenLateralDeviation,
             courseValid ? std::clamp(localizer / localizerFullScale, -1.0, 1.0) : 0);
    // Below the glide path the pointer says fly up: positive.
    double toAntenna = along + glideSlopeAntennaNm;
    double elevation = std::atan2(height, toAntenna) * degreesPerRadian;
    bool slopeValid = courseValid && toAntenna > 0 && toAntenna < glideSlopeRangeNm &&
                      elevation < glideSlopeWidestDegrees;
    sim_.set(tokenGlideSlopeValid, slopeValid ? 1 : 0);
    sim_.set(tokenGlideSlopeDeviation,
             slopeValid
                 ? std::clamp((glideSlopeDegrees - elevation) / glideSlopeFullScale, -1.0, 1.0)
                 : 0);
    // The ILS's DME stands at the threshold; NAV2 receives no station in our model.
    if (sim_.getWord(tokenDmeSource) != 1) {
        sim_.set(tokenDmeDistance, -1);
        sim_.set(tokenDmeSpeed, 0);
        sim_.set(tokenDmeTime, 0);
        return;
    }
    double slant = std::sqrt(along * along + offset * offset + height * height);
    double closing = knots * std::cos(across);
    sim_.set(tokenDmeDistance, slant);
    sim_.set(tokenDmeSpeed, std::max(0.0, closing));
    sim_.set(tokenDmeTime, closing > 30 ? slant / closing * 60 : 0);
}

} // namespace host
