// The radio heads' and the DME's definitions: bitmaps, image flags and failure keys in draw
// order.
#include "tests/radios_support.h"

namespace {

// ---- definitions ----

struct DefinitionRow {
    // Serves both as the key for finding the gauge and as the suffix of the generated test name,
    // so it must be unique in the table and hold only letters, digits and underscores.
    const char* name;
    std::vector<int32_t> bitmaps;     // draw order
    std::vector<uint32_t> flags;      // image flags of each element
    std::vector<int32_t> failureKeys; // of the failure list the failing elements share
};

// bitmaps and flags run in parallel and must be equally long: the test compares the element count
// with bitmaps alone, then reads flags at the same index. A bitmap of -1 stands for an element
// that shows none.
const DefinitionRow definitionRows[] = {
    {"Kestovar_COM1",
     {3170, 3230, 3200, 3200, 3210, 3220, 3190, 3180, 3240, 3250},
     {0x3, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x3, 0x7},
     {21, 14}},
    {"Kestovar_COM2",
     {3260, 3230, 3200, 3200, 3210, 3220, 3190, 3180, 3240, 3250},
     {0x3, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x3, 0x7},
     {21, 15}},
    {"Kestovar_NAV1",
     {3070, 3100, 3100, 3100, 3110, 3120, 3090, 3080, 3130, 3140},
     {0x3, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x3, 0x7},
     {21, 14}},
    {"Kestovar_NAV2",
     {3070, 3100, 3100, 3100, 3110, 3120, 3090, 3080, 3130, 3140},
     {0x3, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x3, 0x7},
     {21, 14}},
    {"Kestovar_ADF",
     {3300, 3340, 3360, 3340, 3340, 3340, 3350, 3330, 3320, 3310, 3390, 3380, 3370},
     {0x3, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x83, 0x3, 0x7, 0x3},
     {20, 21, 5}},
    {"Kestovar_XPDR",
     {3400, 3410, 3410, 3410, 3410, 3440, 3430, 3420},
     {0x3, 0x83, 0x83, 0x83, 0x83, 0x3, 0x7, 0x3},
     {21, 17}},
    {"Bendix_DME",
     {4330, -1, -1, -1, -1, -1, -1, 4340},
     {0x3, 0x7, 0x7, 0x7, 0x7, 0x7, 0x7, 0x3},
     {21}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DefinitionRow.
void PrintTo(const DefinitionRow& row, std::ostream* os) {
    *os << row.name;
}

class RadioDefinitions : public RadioTest, public ::testing::WithParamInterface<DefinitionRow> {};

TEST_P(RadioDefinitions, ElementsInDrawOrder) {
    const DefinitionRow& row = GetParam();
    host::Placement& p = place(row.name);
    // ASSERT rather than EXPECT, because a wrong count would let the loop below index past the end
    // of a list.
    ASSERT_EQ(p.elements().size(), row.bitmaps.size());
    for (size_t i = 0; i < row.bitmaps.size(); ++i) {
        const ElementHeader& e = *p.elements()[i];
        EXPECT_EQ(e.bitmapId, row.bitmaps[i]) << i;
        EXPECT_EQ(e.imageFlags, row.flags[i]) << i;
        if (e.failures == nullptr)
            continue;
        std::vector<int32_t> keys;
        // A record with key 0 ends the list and is not itself compared.
        for (const FailureRecord* f = e.failures; f->key != 0; ++f) {
            keys.push_back(f->key);
            // Keys 20 and 21 must carry action 3 and other keys action 0, so {21, 14} needs the
            // actions 3, 0.
            EXPECT_EQ(f->action, f->key == 20 || f->key == 21 ? 3 : 0) << i;
        }
        EXPECT_EQ(keys, row.failureKeys) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Radios, RadioDefinitions, ::testing::ValuesIn(definitionRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
