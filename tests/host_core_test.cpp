// The reference host's side of the format: variable delivery, placements, frames, mouse routing.
#include <cmath>
#include <cstring>

#include "model/definitions.h"
#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/support.h"

TEST(HostCore, IntegerTokensFillOnlyTheFirstFourBytes) {
    host::Sim sim;
    sim.set(tokenCom1Frequency, 0x1850);
    sim.set(tokenAirspeed, 123.5);
    SimVar integer{};
    integer.token = 23;
    std::memset(&integer.value, 0xAB, sizeof integer.value);
    sim.deliver(integer);
    int32_t low;
    uint8_t high[4];
    std::memcpy(&low, &integer.value, 4);
    std::memcpy(high, reinterpret_cast<uint8_t*>(&integer.value) + 4, 4);
    EXPECT_EQ(low, 0x1850);
    for (uint8_t b : high)
        EXPECT_EQ(b, 0xAB) << "the upper four bytes stay as the module set them";

    SimVar real{};
    real.token = 61;
    sim.deliver(real);
    EXPECT_EQ(real.value, 123.5);
}

// Ids at and beyond the ends of the flat slots keep their values apart from each other, and
// only the format's integer tokens are delivered as integers.
TEST(HostCore, EveryTokenIdKeepsItsOwnValue) {
    host::Sim sim;
    const int32_t last = host::Sim::directTokens - 1;
    const int32_t ids[] = {-7, 0, 1, last, last + 1, 70000, INT32_MAX, INT32_MIN};
    for (size_t i = 0; i < std::size(ids); ++i)
        sim.set(ids[i], 100.25 + static_cast<double>(i));
    for (size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(sim.get(ids[i]), 100.25 + static_cast<double>(i)) << ids[i];
        EXPECT_FALSE(sim.isIntegerToken(ids[i])) << ids[i];
    }
    EXPECT_EQ(sim.get(2), 0.0) << "never set";
    EXPECT_TRUE(sim.isIntegerToken(23));
}

namespace {

// Fixture dials about (10, 10). The three-quarter dial runs clockwise from straight up to the
// left; the stop dial rests on its first point below 1; the falling dial lists its rows in
// decreasing order of value.
NonlinearityRow threeQuarterRows[] = {{10, 0, 0, 0}, {0, 10, 3, 0}};
NonlinearityRow stopRows[] = {{10, 0, 0, 0}, {10, 0, 1, 0}, {20, 10, 2, 0}};
NonlinearityRow fallingRows[] = {{10, 0, 10, 0}, {20, 10, 0, 0}};
Needle threeQuarter = {.h = {.kind = kindNeedle, .bitmapId = 1, .x = 10, .y = 10},
                       .source = {.token = 61},
                       .table = threeQuarterRows,
                       .tableRows = 2};
Needle stop = {.h = {.kind = kindNeedle, .bitmapId = 1, .x = 10, .y = 10},
               .source = {.token = 62},
               .table = stopRows,
               .tableRows = 3};
Needle falling = {.h = {.kind = kindNeedle, .bitmapId = 1, .x = 10, .y = 10},
                  .source = {.token = 63},
                  .table = fallingRows,
                  .tableRows = 2};
ElementHeader* dialNeedles[] = {&threeQuarter.h, &stop.h, &falling.h, nullptr};
StaticImage dialFace = {.h = {.kind = kindStaticImage, .bitmapId = 1, .children = dialNeedles}};
ElementHeader* dialRoot[] = {&dialFace.h, nullptr};
MouseArea dialMouse[] = {parentBegin(0), parentEnd(), tableEnd()};
GaugeHeader dialGauge = {
    .version = headerVersion, .name = "Dials", .rootList = dialRoot, .mouseTable = dialMouse};

} // namespace

TEST_F(HostTest, NeedlesFollowTheirTablesClockwiseAndBeyondTheirEnds) {
    host::Placement dials(module, sim, dialGauge, "");
    // The fixture's needles all show bitmap 1: each is the nth needle.
    constexpr Role threeQuarterDial = Role::ofKind(kindNeedle, 0),
                   stopDial = Role::ofKind(kindNeedle, 1),
                   fallingDial = Role::ofKind(kindNeedle, 2);
    struct Case {
        Role dial;
        double value;
        double angle;
    } cases[] = {
        {threeQuarterDial, 0, 0},
        {threeQuarterDial, 1.5, 135},
        {threeQuarterDial, 3, 270}, // clockwise, not the short way back
        {threeQuarterDial, 6, 540},
        {threeQuarterDial, -1, -90}, // on along the end segments
        {stopDial, -5, 0},
        {stopDial, 0.5, 0},
        {stopDial, 1.5, 45},
        {stopDial, 4, 270}, // a stop below 1
        {fallingDial, 10, 0},
        {fallingDial, 2.5, 67.5},
        {fallingDial, -10, 180},             // rows in decreasing order
        {threeQuarterDial, std::nan(""), 0}, // no number: the first row
    };
    for (const Case& c : cases) {
        sim.set(elementOf<Needle>(dials, c.dial).source.token, c.value);
        dials.updateElements();
        EXPECT_DOUBLE_EQ(viewOf(dials, c.dial).angle, c.angle)
            << "needle " << c.dial.nth << " at " << c.value;
    }
    EXPECT_EQ(threeQuarterRows[1].hostAngle, 0) << "the module's own table is left alone";
}

TEST_F(HostTest, EachPlacementOwnsACopyOfTheDefinitions) {
    host::Placement& first = place("Airspeed");
    host::Placement& second = place("Airspeed", "2");
    GaugeHeader* pristine = module.find("Airspeed");
    EXPECT_NE(&first.header(), pristine);
    EXPECT_NE(&first.header(), &second.header());
    EXPECT_EQ(elementOf<Needle>(first, bitmapAirspeedNeedle).h.gauge, &first.header());
    EXPECT_NE(elementOf<Needle>(first, bitmapAirspeedNeedle).table,
              elementOf<Needle>(second, bitmapAirspeedNeedle).table);
    EXPECT_STREQ(second.header().parameters, "2");
    EXPECT_EQ(pristine->parameters, nullptr) << "the module's own definitions stay untouched";
    EXPECT_EQ(pristine->rootList[0]->children[0]->gauge, pristine);
}

TEST_F(HostTest, AHostThatDoesNotCopyDrivesTheModulesOwnDefinitions) {
    host::Placement& shared = panel.place("Airspeed", "", host::Placement::Definitions::shared);
    shared.install();
    EXPECT_EQ(&shared.header(), module.find("Airspeed"));
    sim.set(tokenAirspeed, 150);
    panel.frame();
    EXPECT_DOUBLE_EQ(viewOf(shared, bitmapAirspeedNeedle).value, 150);
    shared.kill();
    module.find("Airspeed")->parameters = nullptr;
}

TEST_F(HostTest, UnknownGaugeNamesAreRefused) {
    EXPECT_THROW(panel.place("airspeed"), std::runtime_error) << "names are case-sensitive";
    EXPECT_THROW(panel.place("No_Such_Gauge"), std::runtime_error);
}

// All 72 gauges on one panel, as a host that shows them all at once: every element shows a
// finite value, and a kill and a second install bring back what the first showed at rest.
// Some filters live for the module's load (the flap needle's), so an earlier test in the same
// process may have left them moving: the panel is flown to rest first.
TEST_F(HostTest, AllGaugesOnOnePanelShowFiniteValuesAndTheSameAfterASecondInstall) {
    for (GaugeHeader* g : module.catalogue())
        place(g->name);
    struct Shown {
        double value, angle, x, y, turn;
        std::string text;
        bool hidden;
        bool near(const Shown& o) const {
            auto close = [](double a, double b) { return std::abs(a - b) <= 1e-9; };
            return close(value, o.value) && close(angle, o.angle) && close(x, o.x) &&
                   close(y, o.y) && close(turn, o.turn) && text == o.text && hidden == o.hidden;
        }
    };
    auto shown = [&] {
        std::vector<Shown> all;
        for (auto& p : panel.placements())
            for (const host::ElementView& v : p->views())
                all.push_back(
                    {v.value, v.angle, v.values[0], v.values[1], v.values[2], v.text, v.hidden});
        return all;
    };
    auto where = [&](size_t i) {
        for (auto& p : panel.placements()) {
            if (i < p->views().size())
                return p->header().name + std::string(" element ") + std::to_string(i);
            i -= p->views().size();
        }
        return std::string("?");
    };
    panel.frame();
    std::vector<Shown> first = shown();
    ASSERT_GT(first.size(), 300u);
    for (size_t i = 0; i < first.size(); ++i)
        for (double d : {first[i].value, first[i].angle, first[i].x, first[i].y, first[i].turn})
            EXPECT_TRUE(std::isfinite(d)) << where(i);
    auto same = [](const std::vector<Shown>& a, const std::vector<Shown>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const Shown& l, const Shown& r) { return l.near(r); });
    };
    int frames = 0;
    for (std::vector<Shown> previous; !same(previous, first) && frames < 1000; ++frames) {
        previous = std::move(first);
        panel.frame();
        first = shown();
    }
    ASSERT_LT(frames, 1000) << "the panel never comes to rest";
    panel.killAll();
    for (auto& p : panel.placements())
        EXPECT_FALSE(p->installed()) << p->header().name;
    panel.installAll();
    panel.frame();
    const std::vector<Shown> second = shown();
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(second[i].near(first[i]))
            << where(i) << ": " << first[i].value << " then " << second[i].value << ", text '"
            << first[i].text << "' then '" << second[i].text << "'";
}

namespace {

struct MouseCall {
    int32_t x, y;
    uint32_t flags;
    const MouseArea* area;
};
std::vector<MouseCall> mouseCalls;

int32_t KESTOVAR_CALL recordClick(MousePoint* point, uint32_t flags) {
    mouseCalls.push_back({point->x, point->y, flags, point->area});
    return 0;
}

// A fixture gauge with a nested group: child boxes are relative to their parent's box.
MouseArea nestedMouse[] = {
    parentBegin(0),
    keyArea({0, 0, 10, 10}, cursorHand, flagsClick, keyLandingLightsToggle),
    parentBegin(0, {20, 30, 40, 40}),
    clickArea({5, 5, 10, 10}, cursorUpArrow, flagsClick | mouseRightClick, recordClick),
    clickArea({20, 5, 10, 10}, cursorDownArrow, mouseLeftDrag | flagsClick, recordClick),
    parentEnd(),
    parentEnd(),
    tableEnd(),
};
StaticImage nestedFace = {.h = {.kind = kindStaticImage, .bitmapId = 1}};
ElementHeader* nestedRoot[] = {&nestedFace.h, nullptr};
GaugeHeader nestedGauge = {
    .version = headerVersion, .name = "Nested", .rootList = nestedRoot, .mouseTable = nestedMouse};

} // namespace

TEST_F(HostTest, MouseEventsAreRoutedThroughNestedAreas) {
    host::Placement nested(module, sim, nestedGauge, "");
    mouseCalls.clear();

    EXPECT_TRUE(nested.click(27, 38));
    ASSERT_EQ(mouseCalls.size(), 1u);
    EXPECT_EQ(mouseCalls[0].x, 2) << "relative to the child's box";
    EXPECT_EQ(mouseCalls[0].y, 3);
    EXPECT_EQ(mouseCalls[0].flags, mouseLeftClick);
    EXPECT_EQ(mouseCalls[0].area, &nested.header().mouseTable[3]);

    EXPECT_TRUE(nested.rightClick(27, 38));
    EXPECT_FALSE(nested.mouse(27, 38, mouseLeftDrag)) << "the area does not take drags";
    EXPECT_TRUE(nested.mouse(41, 36, mouseLeftDrag));
    ASSERT_EQ(mouseCalls.size(), 3u);
    EXPECT_EQ(mouseCalls[2].flags, mouseLeftDrag);

    EXPECT_FALSE(nested.click(15, 15)) << "outside every child area";
    EXPECT_TRUE(sim.keyEvents.empty());

    // A key-event area makes the host send the event itself; no module code runs.
    EXPECT_TRUE(nested.click(3, 3));
    ASSERT_EQ(sim.keyEvents.size(), 1u);
    EXPECT_EQ(sim.keyEvents[0], (host::KeyEvent{keyLandingLightsToggle, 0}));
    EXPECT_EQ(mouseCalls.size(), 3u);
}
