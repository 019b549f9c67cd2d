// The whole module counted as the host reads it: element kinds, image-flag values per kind, icon
// states and doubles, failure keys, and the mouse tables' entries. A definition that drifts from
// its gauge's tables shows up here as a wrong total.
#include <map>
#include <set>

#include "tests/support.h"

namespace {

// Counts what the module's gauge definitions contain and compares the totals with fixed numbers.
// take walks each gauge's element tree and mouse table once and fills a Census; the tests each
// take their own and check one part of it. Any deliberate change to a gauge's elements, flags,
// icons, failures or click areas therefore needs the matching totals changed here, often in more
// than one test.
struct Census {
    std::map<int32_t, int> kinds;
    std::map<std::pair<uint32_t, int32_t>, int> flags; // (image flags, kind)
    std::map<int32_t, int> iconStates;
    // Icons split by hostScale: exactly 1.0 goes to the first counter, any other value to the
    // second.
    int iconDoubleOne = 0, iconDoubleZero = 0;
    std::set<int32_t> failureKeys, failureActions;
    int tables = 0, parents = 0, children = 0, tooltips = 0, keyChildren = 0, callbackChildren = 0,
        helpTooltips = 0, textTooltips = 0;
    std::map<uint32_t, int> childFlags;
};

// Has no limits or null checks of its own for the root and the mouse table: it relies on the
// definitions being properly ended, which the catalogue tests check.
Census take() {
    Census c;
    for (GaugeHeader* g : testing_support::module().catalogue()) {
        std::vector<ElementHeader*> pending{g->rootList[0]};
        while (!pending.empty()) {
            ElementHeader* e = pending.back();
            pending.pop_back();
            ++c.kinds[e->kind];
            ++c.flags[{e->imageFlags, e->kind}];
            if (e->kind == kindIcon) {
                // The cast is valid only because the kind was tested first; other kinds are not
                // Icon records.
                const auto* icon = reinterpret_cast<const Icon*>(e);
                ++c.iconStates[icon->states];
                (icon->hostScale == 1.0 ? c.iconDoubleOne : c.iconDoubleZero) += 1;
            }
            // The loop condition covers both an element with no list and the zero key that ends
            // one, so key 0 cannot enter the set while action 0 can.
            for (const FailureRecord* f = e->failures; f != nullptr && f->key != 0; ++f) {
                c.failureKeys.insert(f->key);
                c.failureActions.insert(f->action);
            }
            if (e->children != nullptr)
                for (ElementHeader** child = e->children; *child != nullptr; ++child)
                    pending.push_back(*child);
        }
        ++c.tables;
        for (const MouseArea* a = g->mouseTable; a->kind != mouseEnd; ++a) {
            // Parent ends fall to the default and are not counted.
            switch (a->kind) {
            case mouseParentBegin: ++c.parents; break;
            case mouseTooltip:
                ++c.tooltips;
                (a->action.tooltip != nullptr ? c.textTooltips : c.helpTooltips) += 1;
                break;
            case mouseChild:
                ++c.children;
                ++c.childFlags[a->flags];
                (a->keyEvent != 0 ? c.keyChildren : c.callbackChildren) += 1;
                break;
            default: break;
            }
        }
    }
    return c;
}

} // namespace

// These seven totals add up to 309, the same number ImageFlagsPerKind ends on.
TEST(Census, ElementsOfEachKind) {
    Census c = take();
    EXPECT_EQ(c.kinds[kindStaticImage], 96);
    EXPECT_EQ(c.kinds[kindNeedle], 52);
    EXPECT_EQ(c.kinds[kindTextString], 9);
    EXPECT_EQ(c.kinds[kindSlider], 9);
    EXPECT_EQ(c.kinds[kindIcon], 98);
    EXPECT_EQ(c.kinds[kindMovingImage], 36);
    EXPECT_EQ(c.kinds[kindSprite], 9);
}

TEST(Census, ImageFlagsPerKind) {
    Census c = take();
    struct Row {
        uint32_t flags;
        int counts[7]; // static, needle, string, slider, icon, moving, sprite
    } rows[] = {
        {0x3, {72, 0, 1, 5, 29, 0, 0}},    {0x7, {0, 0, 8, 0, 54, 0, 0}},
        {0x83, {1, 16, 0, 0, 6, 24, 0}},   {0x4003, {22, 1, 0, 1, 2, 0, 0}},
        {0x4083, {1, 35, 0, 3, 7, 12, 9}},
    };
    int total = 0;
    for (const Row& r : rows)
        for (int32_t kind = 0; kind < 7; ++kind) {
            // The inner parentheses keep the macro from splitting its argument at the comma inside
            // the braces. A pair that take did not meet reads as 0, which matches the zeros in the
            // table.
            EXPECT_EQ((c.flags[{r.flags, kind}]), r.counts[kind])
                << host::kindName(kind) << " with flags 0x" << std::hex << r.flags;
            // Adds the table's own numbers, not the counted ones. Each column also sums to its
            // kind's total, for example needles 16 + 1 + 35 = 52.
            total += r.counts[kind];
        }
    EXPECT_EQ(total, 309) << "every element carries one of the five values";
}

TEST(Census, IconStatesAndDoubles) {
    Census c = take();
    // The gauges' own tables give 26 two-state icons, the radio altimeter's decision-height
    // lamp (2290 dark, 2291 lit) among them, where the module's overall count says 25.
    EXPECT_EQ(c.iconStates[1], 66);
    // The four state counts, 66 + 26 + 5 + 1, and the two double counts, 87 + 11, both come to the
    // 98 icons.
    EXPECT_EQ(c.iconStates[2], 26);
    EXPECT_EQ(c.iconStates[3], 5);
    EXPECT_EQ(c.iconStates[4], 1);
    EXPECT_EQ(c.iconDoubleOne, 87);
    EXPECT_EQ(c.iconDoubleZero, 11);
}

TEST(Census, FailureKeysAndActions) {
    Census c = take();
    EXPECT_EQ(c.failureKeys,
              (std::set<int32_t>{2, 3, 4, 5, 6, 7, 8, 11, 12, 14, 15, 17, 18, 19, 20, 21}));
    EXPECT_EQ(c.failureActions, (std::set<int32_t>{0, 1, 2, 3}));
}

TEST(Census, MouseTables) {
    Census c = take();
    EXPECT_EQ(c.tables, 72);
    // Each of the 72 tables opens with a parent, which leaves 13 further groups.
    EXPECT_EQ(c.parents, 85);
    EXPECT_EQ(c.children, 129);
    EXPECT_EQ(c.tooltips, 29);
    EXPECT_EQ(c.helpTooltips, 6);
    EXPECT_EQ(c.textTooltips, 23);
    // Key and callback children together make the 129 children, 13 + 116, just as the tooltips
    // split into 6 + 23.
    EXPECT_EQ(c.keyChildren, 13);
    EXPECT_EQ(c.callbackChildren, 116);
    // The four flag values checked cover 81 of the 129 children; the other 48 carry values not
    // listed here.
    EXPECT_EQ(c.childFlags[0x20200000], 71);
    EXPECT_EQ(c.childFlags[0xA0200000], 4) << "the HSI knobs";
    EXPECT_EQ(c.childFlags[0xA0A00000], 3) << "throttle levers";
    EXPECT_EQ(c.childFlags[0x20800000], 3) << "throttle levers";
}
