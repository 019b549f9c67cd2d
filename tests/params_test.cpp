// The parameter scanner and the engine-number remapping as units, and the remapping on a fixture
// definition placed through the host.
#include <climits>
#include <optional>
#include <string>

#include "model/tokens.h"
#include "params/engine_remap.h"
#include "params/params.h"
#include "tests/support.h"

namespace {

// The first comment sign hides what follows it: "75 # t50" has no "t", while "t75 # c250" finds it
// at 0. The slash and the apostrophe open a comment as "#" does. A key that itself begins with the
// sign is still found, so "#t" in "x#t" gives 1.
TEST(ParamsScan, FindTokenHonoursCommentsBeforeTheKeyOnly) {
    struct Row {
        const char* text;
        const char* key;
        int offset; // -1: not found
    } rows[] = {
        {"c250 # t75", "t", -1}, {"t75 # c250", "t", 0}, {"/o50", "o", -1}, {"o50/", "o", 0},
        {"a'b", "b", -1},        {"x#t", "#t", 1}, // the comment is the key
        {"t50 t75", "t", 0},     {"75 # t50", "t", -1},  {"", "t", -1},     {"MMO_0.82", "MMO_", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " / " + row.key);
        const char* found = findToken(row.text, row.key);
        EXPECT_EQ(found == nullptr ? -1 : static_cast<int>(found - row.text), row.offset);
    }
    // Null stands outside the table because the loop builds a std::string from the text, which
    // must not be null.
    EXPECT_EQ(findToken(nullptr, "t"), nullptr);
}

// The value is clamped to the 32-bit limits, and the return value tells a clamped number from a
// real one: "2147483647" and "2147483648" both give INT32_MAX, but only the first returns 1. Text
// without a number reads as 0 and counts as in range. With a thousand zeros before 12, the size of
// the number decides, not its count of digits.
TEST(ParamsScan, LeadingIntegerNeverOverflows) {
    struct Row {
        std::string text;
        int32_t value;
        int32_t inRange;
    } rows[] = {
        {" 42x", 42, 1},
        {"+7", 7, 1},
        {"-3", -3, 1},
        {"word", 0, 1},
        {"", 0, 1},
        {"2147483647", INT32_MAX, 1},
        {"-2147483648", INT32_MIN, 1},
        {"2147483648", INT32_MAX, 0},
        {"-2147483649", INT32_MIN, 0},
        {"99999999999999999999999", INT32_MAX, 0},
        {std::string(1000, '0') + "12", 12, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 30));
        // No row expects -99, so a call that returns without writing the value fails the check
        // below.
        int32_t value = -99;
        EXPECT_EQ(leadingInteger(row.text.c_str(), &value), row.inRange);
        EXPECT_EQ(value, row.value);
    }
}

// For windows a number stands for itself, an unknown word reads as 0, and -1 means no window. For
// tooltips 0 means none, and a number must be high enough: 40960 is taken, 40959 is not. A name
// ends at the space, so "OVERHEAD_PANEL cGPS_PANEL" is 250, and "IFR_MAIN_PANEL" must not be taken
// for the "MAIN_PANEL" inside it.
TEST(ParamsScan, WindowAndTooltipNames) {
    struct Row {
        const char* value;
        int32_t window;
        int32_t help;
    } rows[] = {
        {"RADIO_STACK_PANEL", 50, 0},
        {"MAIN_PANEL", 0, 0},
        {"IFR_MAIN_PANEL", 175, 0},
        {"ANNUNCIATOR_PANEL", 125, 0},
        {"ANNUNCIATOR2_PANEL", 150, 0},
        {"OVERHEAD_PANEL cGPS_PANEL", 250, 0},
        {"TOGGLE_FUEL_WINDOW", 0, 43914},
        {"TOGGLE_COLLECTIVE_WINDOW", 0, 43915},
        {"75", 75, 0},
        {"-3", -3, 0},
        {"43900", 43900, 43900},
        {"40960", 40960, 40960},
        {"40959", 40959, 0},
        {"12436", 12436, 0},
        {"", -1, 0},
        // Numbers beyond 32 bits name no window and no tooltip.
        {"99999999999", -1, 0},
        {"-99999999999", -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(windowIdFromName(row.value), row.window);
        EXPECT_EQ(helpIdFromName(row.value), row.help);
    }
    EXPECT_EQ(windowIdFromName(nullptr), -1);
    EXPECT_EQ(helpIdFromName(nullptr), 0);
}

// A key with nothing after it still counts as present, so "MMO_" replaces the default with 0. A
// missing or commented-out key leaves the caller's 5.0 alone.
TEST(ParamsScan, ReadNumberReplacesOnlyWhenTheKeyIsThere) {
    struct Row {
        const char* text;
        double expected;
    } rows[] = {
        {"MMO_0.82", 0.82}, {"x MMO_0.7 y", 0.7}, {"MMO_", 0.0},
        {"MMO0.9", 5.0},    {"# MMO_0.9", 5.0},   {"", 5.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        GaugeHeader gauge = {.parameters = row.text};
        double value = 5.0;
        readNumber(&gauge, "MMO_", &value);
        EXPECT_DOUBLE_EQ(value, row.expected);
        // No text holds the number 5, so an expected 5.0 can only mean that the key was not found.
        EXPECT_EQ(hasToken(&gauge, "MMO_"), row.expected != 5.0 ? 1 : 0);
    }
    double value = 5.0;
    GaugeHeader noText = {};
    readNumber(&noText, "MMO_", &value);
    readNumber(nullptr, "MMO_", &value);
    EXPECT_DOUBLE_EQ(value, 5.0);
}

// A stride is the distance from an engine's id to the same id of the next engine; 0 marks an id
// that does not move. Rows sit on both sides of the range ends: 127 and 161 give 35, their
// neighbours 126 and 162 give 0.
TEST(ParamsRemap, StridesAtTheRangeEnds) {
    struct Row {
        int32_t (*stride)(int32_t);
        int32_t id;
        int32_t expected;
    } rows[] = {
        {tokenStride, 0, 0},        {tokenStride, 61, 0},       {tokenStride, 126, 0},
        {tokenStride, 127, 35},     {tokenStride, 161, 35},     {tokenStride, 162, 0},
        {tokenStride, 631, 19},     {tokenStride, 642, 19},     {tokenStride, 643, 0},
        {tokenStride, 899, 1},      {tokenStride, 900, 0},      {keyEventStride, 65538, 1},
        {keyEventStride, 65926, 0}, {keyEventStride, 65927, 6}, {keyEventStride, 65932, 6},
        {keyEventStride, 65933, 0}, {keyEventStride, 66645, 1}, {keyEventStride, 0, 0},
        {helpIdStride, 12449, 1},   {helpIdStride, 12450, 0},   {helpIdStride, 13268, 1},
        {helpIdStride, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.stride(row.id), row.expected);
    }
}

// The new id is the old one plus the stride times the engine number less one: for "3", 631 + 2 *
// 19 = 669 and 65930 + 2 * 6 = 65942. A text without 2, 3 or 4 ahead of a comment means engine 1,
// and a 1 wins over a 2 even when it stands second, as in "21".
TEST(ParamsRemap, EngineSelectedByTheParameterText) {
    struct Row {
        std::optional<const char*> text; // nullopt: no parameter text at all
        int32_t token631;
        int32_t keyEvent65930;
        int32_t help12449;
    } rows[] = {
        {"2", 650, 65936, 12450},  {"3", 669, 65942, 12451},   {"4", 688, 65948, 12452},
        {"1", 631, 65930, 12449},  {"", 631, 65930, 12449},    {std::nullopt, 631, 65930, 12449},
        {"12", 631, 65930, 12449},                             // "1" is tested first
        {"21", 631, 65930, 12449}, {"3/2", 669, 65942, 12451}, // the 2 stands in the comment
        {"/2", 631, 65930, 12449}, {"5", 631, 65930, 12449},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.value_or("(none)"));
        // The empty optional becomes a null pointer here, which keeps it apart from the row with
        // an empty string.
        GaugeHeader gauge = {.parameters = row.text.value_or(nullptr)};
        EXPECT_EQ(remapToken(631, &gauge), row.token631);
        EXPECT_EQ(remapKeyEvent(65930, &gauge), row.keyEvent65930);
        EXPECT_EQ(remapHelpId(12449, &gauge), row.help12449);
        EXPECT_EQ(remapToken(61, &gauge), 61);
        EXPECT_EQ(remapToken(0, &gauge), 0);
    }
    EXPECT_EQ(remapToken(631, nullptr), 631);
}

// A definition with one element of every kind, nested, and every kind of mouse entry, all on
// engine-1 ids that leave the tables once moved.
struct EngineFixture {
    GaugeHeader gauge = {.version = 0x320, .name = "Fixture"};
    Needle needle = {.h = {.kind = kindNeedle}, .source = {.token = 631}};
    TextString text = {.h = {.kind = kindTextString},
                       .source = {{.token = 631}, {.token = 127}, {.token = 61}}};
    Slider slider = {.h = {.kind = kindSlider}, .xSource = {.token = 390}, .ySource = {.token = 0}};
    Icon icon = {.h = {.kind = kindIcon}, .source = {.token = 558}};
    MovingImage drum = {
        .h = {.kind = kindMovingImage}, .xSource = {.token = 700}, .ySource = {.token = 732}};
    Sprite sprite = {.h = {.kind = kindSprite},
                     .xSource = {.token = 761},
                     .ySource = {.token = 801},
                     .angleSource = {.token = 625}};
    StaticImage root = {.h = {.kind = kindStaticImage}};
    // The lists end with a null pointer. The icon hangs below the sprite, the sprite below the
    // needle and the needle below the root, so the remapping must follow children at each level to
    // reach token 558.
    ElementHeader* spriteChildren[2] = {&icon.h, nullptr};
    ElementHeader* needleChildren[2] = {&sprite.h, nullptr};
    ElementHeader* rootChildren[5] = {&needle.h, &text.h, &slider.h, &drum.h, nullptr};
    ElementHeader* rootList[2] = {&root.h, nullptr};
    // The first two entries carry the same help id, so the test can tell that the tooltip moves
    // and the parent does not. One parent lies inside the other, and its child must be reached
    // too.
    MouseArea mouse[8] = {
        {.kind = mouseParentBegin, .helpId = 12449},
        {.kind = mouseTooltip, .helpId = 12449},
        {.kind = mouseChild, .keyEvent = 65930},
        {.kind = mouseParentBegin, .helpId = 12457},
        {.kind = mouseChild, .keyEvent = 65538},
        {.kind = mouseParentEnd, .helpId = 12465},
        {.kind = mouseParentEnd},
        {.kind = mouseEnd},
    };

    // The lists and the gauge hold addresses of this object's own members, so a copied fixture
    // would still point into the original.
    explicit EngineFixture(const char* parameters) {
        sprite.h.children = spriteChildren;
        needle.h.children = needleChildren;
        root.h.children = rootChildren;
        gauge.rootList = rootList;
        gauge.mouseTable = mouse;
        gauge.service = engineGaugeService;
        gauge.parameters = parameters;
        for (ElementHeader* e :
             {&root.h, &needle.h, &text.h, &slider.h, &icon.h, &drum.h, &sprite.h})
            e->gauge = &gauge;
    }
    // The order is that of engine1Tokens and engine2Tokens below; a source added here needs an
    // entry in both.
    std::vector<int32_t> tokens() const {
        return {needle.source.token,  text.source[0].token, text.source[1].token,
                text.source[2].token, slider.xSource.token, slider.ySource.token,
                icon.source.token,    drum.xSource.token,   drum.ySource.token,
                sprite.xSource.token, sprite.ySource.token, sprite.angleSource.token};
    }
    std::vector<int32_t> mouseIds() const {
        return {mouse[0].helpId, mouse[1].helpId,   mouse[2].keyEvent,
                mouse[3].helpId, mouse[4].keyEvent, mouse[5].helpId};
    }
};

const std::vector<int32_t> engine1Tokens = {631, 631, 127, 61,  390, 0,
                                            558, 700, 732, 761, 801, 625};
// One stride further than engine 1: 631 + 19 = 650, 127 + 35 = 162, 390 + 39 = 429. The 61 and the
// 0 have stride 0 and stay.
const std::vector<int32_t> engine2Tokens = {650, 650, 162, 61,  429, 0,
                                            568, 708, 734, 763, 802, 644};

TEST(ParamsRemap, InstallRewritesEveryTokenAndMouseIdOnce) {
    EngineFixture fixture("2");
    // Only the install may move ids, so two other service calls come first, while the list should
    // still be engine 1's.
    engineGaugeService(&fixture.gauge, servicePreUpdate, 0);
    engineGaugeService(&fixture.gauge, serviceKill, 0);
    EXPECT_EQ(fixture.tokens(), engine1Tokens);

    engineGaugeService(&fixture.gauge, serviceInstall, 0);
    EXPECT_EQ(fixture.tokens(), engine2Tokens);
    // Tooltip help ids and child key events move; parent entries stay.
    EXPECT_EQ(fixture.mouseIds(), (std::vector<int32_t>{12449, 12450, 65936, 12457, 65539, 12465}));

    // A second install, even for another engine, leaves the moved ids where they are.
    fixture.gauge.parameters = "3";
    // 631 has become 650, past the range that ends at 642, so the new text "3" finds nothing to
    // move. An id still inside a range would be shifted again.
    remapEngineGauge(&fixture.gauge);
    EXPECT_EQ(fixture.tokens(), engine2Tokens);
}

// Less of the gauge is left at each call: no mouse table and an empty root list, then no root
// list, then no gauge. The elements can no longer be reached from the gauge, so their tokens stay
// although the text asks for engine 4.
TEST(ParamsRemap, InstallToleratesMissingParts) {
    EngineFixture fixture("4");
    fixture.gauge.mouseTable = nullptr;
    fixture.rootList[0] = nullptr;
    remapEngineGauge(&fixture.gauge);
    fixture.gauge.rootList = nullptr;
    remapEngineGauge(&fixture.gauge);
    remapEngineGauge(nullptr);
    EXPECT_EQ(fixture.tokens(), engine1Tokens);
}

class ParamsRemapHost : public HostTest {};

// Placed through the host, the remapping acts on the placement's own copy and the elements read
// the moved tokens.
TEST_F(ParamsRemapHost, PlacementsOfOneDefinitionReadTheirOwnEngine) {
    EngineFixture fixture(nullptr);
    sim.set(tokenTurbineTemperature1, 100);
    sim.set(tokenTurbineTemperature2, 200);
    sim.set(tokenTurbineTemperature1 + 3 * tokenStride(tokenTurbineTemperature1), 400); // engine 4
    host::Placement engine2(module, sim, fixture.gauge, "2");
    host::Placement engine4(module, sim, fixture.gauge, "4");
    // Both are installed before either is updated. If they shared one definition, the second
    // install would find the ids already moved and both needles would read 200.
    engine2.install();
    engine4.install();
    engine2.updateElements();
    engine4.updateElements();
    constexpr Role needle = Role::ofKind(kindNeedle);
    EXPECT_EQ(elementOf<Needle>(engine2, needle).source.token, tokenTurbineTemperature2);
    EXPECT_DOUBLE_EQ(viewOf(engine2, needle).value, 200);
    EXPECT_DOUBLE_EQ(viewOf(engine4, needle).value, 400);
    // The definition itself is the pristine template.
    EXPECT_EQ(fixture.tokens(), engine1Tokens);
}

} // namespace
