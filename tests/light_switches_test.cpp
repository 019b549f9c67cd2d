// The two-position light switches, through the host: definitions, clicks, lever pictures.
#include <cstring>

#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/support.h"

namespace {

// Four of the five rows use this base and lever pair, so a bitmap id identifies an element only
// within the placement of its own gauge.
constexpr int32_t toggleBase = bitmapLandingLightsToggleBase,
                  toggleLever = bitmapLandingLightsLeverDown;

// One gauge's expected values, which both tests read. The width and height are those of the click
// area, and a null tooltip means that the mouse table has no tooltip entry. In the table below,
// only the wing lights row has a tooltip, and its help id is 0.
struct LightSwitchRow {
    const char* name;
    int32_t base, lever, token, keyEvent, helpId;
    const char* tooltip;
    int32_t width, height;
};

const LightSwitchRow lightSwitches[] = {
    {"Panel_Lights_Switch", bitmapPanelLightsRing, bitmapPanelLightsKnobOff, tokenPanelLights,
     keyPanelLightsToggle, 43840, nullptr, 50, 50},
    {"Landing_Lights_Switch", toggleBase, toggleLever, tokenLandingLights, keyLandingLightsToggle,
     43838, nullptr, 39, 60},
    {"Taxi_Lights_Switch", toggleBase, toggleLever, tokenTaxiLights, keyTaxiLightsToggle, 43843,
     nullptr, 39, 60},
    {"Wing_Lights_Switch", toggleBase, toggleLever, tokenWingLights, keyWingLightsToggle, 0,
     "Wing lights switch", 39, 60},
    // The propeller synchroniser switch is the same two-position toggle.
    {"Prop_Synch_Switch", toggleBase, toggleLever, tokenPropSynch, keyPropSynchToggle, 43865,
     nullptr, 39, 60},
};

class LightSwitches : public HostTest, public ::testing::WithParamInterface<LightSwitchRow> {};

TEST_P(LightSwitches, DefinitionIsBaseAndTwoStateLever) {
    const LightSwitchRow& row = GetParam();
    host::Placement& p = place(row.name);
    ASSERT_EQ(p.elements().size(), 2u);
    const auto& base = elementOf<StaticImage>(p, row.base);
    EXPECT_EQ(base.h.imageFlags, 0x3u);
    const auto& lever = elementOf<Icon>(p, row.lever);
    EXPECT_EQ(lever.h.kind, kindIcon);
    EXPECT_LT(indexOf(p, row.base), indexOf(p, row.lever)) << "the lever over its base";
    EXPECT_EQ(lever.h.x, 0);
    EXPECT_EQ(lever.h.imageFlags, 0x3u);
    EXPECT_EQ(lever.h.failures, nullptr);
    EXPECT_EQ(lever.h.children, nullptr);
    EXPECT_EQ(lever.source.token, row.token);
    EXPECT_EQ(lever.states, 2);
    EXPECT_EQ(lever.hostScale, 1.0);
    EXPECT_EQ(lever.callback, nullptr);

    // The table is walked in order: parent begin, a tooltip if the row has one, the child area,
    // parent end, end. The pointer moves past the tooltip only when there is one, so the checks
    // from the child on serve both layouts.
    const MouseArea* a = p.header().mouseTable;
    EXPECT_EQ(a->kind, mouseParentBegin);
    EXPECT_EQ(a->helpId, row.helpId);
    ++a;
    if (row.tooltip != nullptr) {
        // An assertion that stops the test here, so the tooltip is not read as a string from an
        // entry of another kind.
        ASSERT_EQ(a->kind, mouseTooltip);
        EXPECT_STREQ(a->action.tooltip, row.tooltip);
        EXPECT_EQ(a->helpId, 0);
        ++a;
    }
    ASSERT_EQ(a->kind, mouseChild);
    EXPECT_EQ(a->box.x, 0);
    EXPECT_EQ(a->box.y, 0);
    EXPECT_EQ(a->box.width, row.width);
    EXPECT_EQ(a->box.height, row.height);
    EXPECT_EQ(a->cursor, 5);
    EXPECT_EQ(a->flags, 0x20000000u);
    EXPECT_EQ(a->keyEvent, 0);
    EXPECT_NE(a->action.callback, nullptr);
    EXPECT_EQ(a[1].kind, mouseParentEnd);
    EXPECT_EQ(a[2].kind, mouseEnd);
}

TEST_P(LightSwitches, EachClickSendsTheToggleAndTheLeverFollowsTheToken) {
    const LightSwitchRow& row = GetParam();
    host::Placement& p = place(row.name);
    sim.set(row.token, 0);
    // The token's new value is looked for in the lever only after a frame has run, here and after
    // each later step.
    panel.frame();
    EXPECT_EQ(viewOf(p, row.lever).value, 0);

    // The corner cells of the area take the click; outside it nothing happens.
    EXPECT_TRUE(p.click(row.width - 1, row.height - 1));
    EXPECT_TRUE(p.click(0, 0));
    // Valid x runs from 0 to width - 1: for a 39 wide area 38 is the last column inside, and 39 is
    // already outside.
    EXPECT_FALSE(p.click(row.width, 0));
    // Comparing the whole list also proves that the refused click sent nothing: two accepted
    // clicks, two events, each with parameter 0.
    EXPECT_EQ(sim.keyEvents, (std::vector<host::KeyEvent>{{row.keyEvent, 0}, {row.keyEvent, 0}}));

    // The module decides nothing: the lever moves only with the simulator's token.
    panel.frame();
    EXPECT_EQ(viewOf(p, row.lever).value, 0);
    sim.set(row.token, 1);
    panel.frame();
    EXPECT_EQ(viewOf(p, row.lever).value, 1);
}

// The gauge name becomes the suffix of the test's name, so it must be unique among the rows and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Systems, LightSwitches, ::testing::ValuesIn(lightSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
