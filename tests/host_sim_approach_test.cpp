// Our model where a feed of real flight data showed it wrong: 1 g at rest, a DME that shows a
// distance or dashes, localizer and glide slope that follow the aircraft's place against a
// runway the scenario names, and turbine temperatures in the dial's green band.
#include <cmath>

#include <gtest/gtest.h>

#include "host/core/frame_rate.h"
#include "host/core/sim_model.h"
#include "model/key_events.h"
#include "model/tokens.h"
#include "model/units.h"

namespace {

class HostApproach : public ::testing::Test {
  protected:
    host::Sim sim;
    host::SimModel model{sim};

    void run(double seconds, double frame = host::frameSeconds) {
        for (double t = 0; t < seconds - 1e-9; t += frame)
            model.advance(frame);
    }
    // Runway 36 at sea level; the aircraft heading north at 120 kt.
    void nameRunway(double distance, double offset, double altitude) {
        sim.set(host::runwayCourseVariable, 360);
        sim.set(host::runwayDistanceVariable, distance);
        sim.set(host::runwayOffsetVariable, offset);
        sim.set(host::runwayElevationVariable, 0);
        sim.set(tokenHeading, 0);
        sim.set(tokenAirspeed, 120);
        sim.set(tokenAltitude, altitude);
    }
};

} // namespace

TEST_F(HostApproach, ParkedWithoutARunwayReadsOneGAndNoStation) {
    run(1);
    EXPECT_EQ(sim.get(tokenLoadFactor), 624);
    EXPECT_LT(sim.get(tokenDmeDistance), 0) << "dashes, not 0.0 NM";
    EXPECT_EQ(sim.get(tokenCourseValid), 0);
    EXPECT_EQ(sim.get(tokenGlideSlopeValid), 0);
    // What a scenario sets stays while no runway is named.
    sim.set(tokenLateralDeviation, 0.4);
    run(1);
    EXPECT_EQ(sim.get(tokenLateralDeviation), 0.4);
}

// Where the aircraft is against the runway's ILS, and what the needles and the DME say there.
TEST_F(HostApproach, NeedlesAndDmeFollowThePlace) {
    const struct {
        const char* where;
        double distance, offset, altitude;
        int localizerSign, slopeSign; // of 849 (course to the left +) and 850 (fly up +)
        bool slopeValid;
    } cases[] = {
        // 3 degrees at 5 NM (plus the antenna's 0.16) is about 1643 ft.
        {"on the centre line and the glide path", 5, 0, 1643, 0, 0, true},
        {"right of the centre line", 5, 0.1, 1643, 1, 0, true},
        {"left of it", 5, -0.1, 1643, -1, 0, true},
        {"below the glide path", 5, 0, 1200, 0, 1, true},
        {"above it", 5, 0, 2200, 0, -1, true},
        {"beyond the glide slope's range", 15, 0, 4800, 0, 0, false},
    };
    for (const auto& c : cases) {
        nameRunway(c.distance, c.offset, c.altitude);
        run(host::frameSeconds);
        SCOPED_TRACE(c.where);
        EXPECT_EQ(sim.get(tokenCourseValid), 1);
        double lateral = sim.get(tokenLateralDeviation);
        if (c.localizerSign == 0)
            EXPECT_NEAR(lateral, 0, 0.01);
        else
            EXPECT_GT(lateral * c.localizerSign, 0.3);
        EXPECT_EQ(sim.get(tokenGlideSlopeValid), c.slopeValid ? 1 : 0);
        double slope = sim.get(tokenGlideSlopeDeviation);
        if (c.slopeSign == 0)
            EXPECT_NEAR(slope, 0, 0.05);
        else
            EXPECT_GT(slope * c.slopeSign, 0.5);
        double height = c.altitude / 6076.12;
        EXPECT_NEAR(sim.get(tokenDmeDistance),
                    std::sqrt(c.distance * c.distance + c.offset * c.offset + height * height),
                    0.01);
    }
}

TEST_F(HostApproach, ThePlaceMovesWithAirspeedAndHeading) {
    nameRunway(5, 0.1, 1643);
    run(host::frameSeconds);
    double lateral = sim.get(tokenLateralDeviation);
    run(60); // 2 NM at 120 kt
    EXPECT_NEAR(sim.get(host::runwayDistanceVariable), 3, 0.01);
    EXPECT_NEAR(sim.get(tokenDmeDistance), 3, 0.1);
    EXPECT_NEAR(sim.get(tokenDmeSpeed), 120, 1e-9);
    EXPECT_NEAR(sim.get(tokenDmeTime), 1.5, 0.1);
    EXPECT_GT(sim.get(tokenLateralDeviation), lateral) << "the same offset, nearer";
    // Turned 90 degrees left: closing on the centre line, not the threshold.
    sim.set(tokenHeading, 270);
    run(3); // 0.1 NM
    EXPECT_NEAR(sim.get(host::runwayOffsetVariable), 0, 0.01);
    EXPECT_NEAR(sim.get(host::runwayDistanceVariable), 3, 0.01);
    // The DME on NAV2, where our model has no station: dashes.
    model.apply({keyDmeSourceToggle, 0});
    run(host::frameSeconds);
    EXPECT_LT(sim.get(tokenDmeDistance), 0);
}

// Idle and full power: the turbine temperature stays in the dial's green band, 400 to 700 C.
TEST_F(HostApproach, TurbineTemperatureStaysGreenAtEverySteadyPower) {
    model.apply({keyEngine1Start, 0});
    run(25);
    for (int32_t lever : {0, 8192, 16384}) {
        model.apply({keyPowerLever1, lever});
        run(20);
        double celsius = celsiusFromRankine(sim.get(tokenTurbineTemperature1));
        EXPECT_GE(celsius, 400) << "lever " << lever;
        EXPECT_LT(celsius, 700) << "lever " << lever;
    }
}
