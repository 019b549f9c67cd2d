// The exported records and the catalogue, read as the host reads them.
#include <cstring>
#include <set>
#include <string>

#include "tests/support.h"

namespace {

// Checks the module's binary records against what the host expects to read from them. The export
// tests look at the import table and the linkage as raw 32-bit words, the catalogue tests compare
// the gauge headers with a hand-written table and then walk their element trees and mouse tables,
// and the layout test follows one gauge, Airspeed, from pointer to pointer by byte offset. All of
// them work on the one module that testing_support::module() returns, already loaded, so the
// service-table address is filled in when they read it. A gauge added, removed or moved in the
// linkage needs the same change in catalogueRows and in the literal 72s.
struct CatalogueRow {
    const char* name;
    int32_t widthMm;
    // Compared with the bitmapId of the gauge's single root element.
    int32_t rootBitmap;
    // Only whether the header has a service callback; which function it points to is not compared.
    bool service;
};

// Catalogue order, as the linkage lists the gauges.
const CatalogueRow catalogueRows[] = {
    {"Registration", 150, 40, true},
    {"Map_Toggle", 19, 60, false},
    {"Kneeboard_Toggle", 19, 50, false},
    {"ATC_Toggle", 19, 70, false},
    {"Invisible_Toggle", 19, 2000, true},
    {"Radios_Toggle", 19, 2010, true},
    {"GPS_Toggle", 19, 2020, true},
    {"Throttle_Toggle", 19, 2030, true},
    {"Compass_Toggle", 19, 2040, true},
    {"Close_Subpanel", 19, 2050, true},
    {"Show_Yoke", 19, 2060, true},
    {"Overhead_Toggle", 19, 2070, true},
    {"Pedestal_Toggle", 19, 2080, true},
    {"HSI", 120, 100, false},
    {"ADI", 100, 370, false},
    {"Airspeed", 100, 410, false},
    {"Altimeter", 100, 1000, false},
    {"Vertical_Speed", 100, 1130, false},
    {"Turn_Coordinator", 100, 1260, false},
    {"RMI", 100, 1200, false},
    {"RMI_Switch", 30, 480, true},
    {"Radio_Alt_Switch", 30, 1450, true},
    {"Radio_Altimeter", 90, 2260, true},
    {"Standby_Attitude", 100, 2330, false},
    {"Middle_Marker", 100, 80, false},
    {"Bendix_DME", 100, 4330, true},
    {"Turb_Temp", 100, 440, true},
    {"LP_Turbine_RPM", 100, 1160, true},
    {"HP_Turbine_RPM", 100, 2200, false},
    {"Torque", 100, 2400, true},
    {"Throttle_Quadrant", 123, 4170, false},
    {"Fuel_Lever_Left", 72, 4230, true},
    {"Fuel_Lever_Right", 72, 4230, true},
    {"Accelerometer", 100, 2110, false},
    {"Flaps_Position", 100, 1470, false},
    {"Fuel_Flow", 100, 2150, true},
    {"Machmeter", 100, 2450, true},
    {"Oil_Press_Temp", 100, 3000, true},
    {"Fuel_Qty_Left_Main", 100, 3040, true},
    {"Fuel_Qty_Left_Aux", 100, 3040, true},
    {"Fuel_Qty_Right_Main", 100, 3040, true},
    {"Fuel_Qty_Right_Aux", 100, 3040, true},
    {"Gear_Lever", 40, 260, false},
    {"Gear_Door_Light", 40, 280, false},
    {"Flaps_Switch", 40, 3450, false},
    {"Synchroscope", 100, 3470, false},
    {"Gear_Lights", 40, 4100, false},
    {"Radome_Light_Yellow", 100, 4080, false},
    {"Radome_Light_Green", 100, 4060, false},
    {"Bomb_Bay_Light_Red", 30, 4040, false},
    {"Bomb_Bay_Light_Green", 30, 4060, false},
    {"Starter_Light_Left", 100, 4130, false},
    {"Starter_Light_Right", 100, 4130, false},
    {"Magnetic_Compass", 100, 4310, false},
    {"Annunciator", 50, 5000, false},
    {"Panel_Lights_Switch", 30, 4000, true},
    {"Landing_Lights_Switch", 30, 4020, true},
    {"Taxi_Lights_Switch", 30, 4020, true},
    {"Prop_Synch_Switch", 30, 4020, true},
    {"Radome_Switch", 30, 4020, true},
    {"Bomb_Bay_Switch", 30, 4020, true},
    {"Wing_Lights_Switch", 30, 4020, true},
    {"Starter_Selector_Left", 30, 4150, true},
    {"Starter_Selector_Right", 30, 4150, true},
    {"Starter_Button", 30, 4150, true},
    {"Kestovar_NAV1", 100, 3070, true},
    {"Kestovar_NAV2", 100, 3070, true},
    {"Kestovar_COM1", 100, 3170, true},
    {"Kestovar_COM2", 100, 3260, true},
    {"Kestovar_ADF", 100, 3300, true},
    {"Kestovar_XPDR", 100, 3400, true},
    {"Autopilot", 150, 4250, true},
};

// Reads four bytes at a byte offset, in the machine's own byte order. The copy through memcpy
// avoids reading a record through a pointer of an unrelated type. There is no bounds check, so the
// caller must keep the offset inside the record.
uint32_t word(const void* base, size_t offset) {
    uint32_t w;
    std::memcpy(&w, static_cast<const uint8_t*>(base) + offset, 4);
    return w;
}

} // namespace

// Reading by offset rather than by member name means a field that is inserted, resized or
// reordered in the declarations fails here, even when the rest of the code still compiles and
// agrees with itself.
TEST(Exports, ImportTableAndLinkageHoldTheHostsWords) {
    host::Module& m = testing_support::module();
    const void* import = &m.importTable();
    EXPECT_EQ(word(import, 0), 0x0Fu);
    EXPECT_NE(word(import, 4), 0u) << "the host fills the service-table address at load";
    EXPECT_EQ(word(import, 8), 0u);
    EXPECT_EQ(word(import, 12), 0u);

    const void* linkage = &m.linkage();
    EXPECT_EQ(word(linkage, 0), 0x13u);
    EXPECT_NE(word(linkage, 4), 0u);
    EXPECT_NE(word(linkage, 8), 0u);
    EXPECT_EQ(word(linkage, 12), 0u);
    EXPECT_EQ(word(linkage, 16), 0u);
    EXPECT_EQ(word(linkage, 20), 0x900u);
    // The header pointers start at byte 24 and take 4 bytes each, so the word after the 72nd is at
    // 24 + 288 = 312.
    EXPECT_EQ(word(linkage, 24 + 4 * 72), 0u) << "72 headers, then a null word";
    for (int i = 0; i < 72; ++i)
        EXPECT_NE(word(linkage, 24 + 4 * i), 0u) << "header " << i + 1;

    // The two records lie next to each other, ImportTable first.
    EXPECT_EQ(static_cast<const uint8_t*>(linkage) - static_cast<const uint8_t*>(import), 16);
}

// Calls both entry points directly, in load order, and compares the service-table pointer from
// before and after. Later tests use the same module, so a changed pointer would carry over to
// them.
TEST(Exports, ModuleInitAndDeinitTouchNothing) {
    host::Module& m = testing_support::module();
    HostServices* before = m.importTable().services;
    m.linkage().init();
    m.linkage().deinit();
    EXPECT_EQ(m.importTable().services, before);
}

TEST(Catalogue, ListsTheSeventyTwoGaugesInOrder) {
    auto gauges = testing_support::module().catalogue();
    // This must be an ASSERT: the loop runs to gauges.size() and indexes catalogueRows with the
    // same i, so a longer catalogue would read past the table's end.
    ASSERT_EQ(gauges.size(), std::size(catalogueRows));
    std::set<std::string> names;
    for (size_t i = 0; i < gauges.size(); ++i) {
        const CatalogueRow& row = catalogueRows[i];
        const GaugeHeader& g = *gauges[i];
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(g.name, row.name);
        // The header's first word is read raw, and the same value is expected in each gauge.
        EXPECT_EQ(word(&g, 0), 0x320u);
        EXPECT_EQ(g.widthMm, row.widthMm);
        EXPECT_EQ(g.service != nullptr, row.service);
        // The two ASSERTs stop the test before the lines below dereference a null list or a null
        // root.
        ASSERT_NE(g.rootList, nullptr);
        ASSERT_NE(g.rootList[0], nullptr);
        EXPECT_EQ(g.rootList[1], nullptr) << "one root, then a null word";
        EXPECT_EQ(g.rootList[0]->kind, kindStaticImage);
        EXPECT_EQ(g.rootList[0]->bitmapId, row.rootBitmap);
        // Elements point back to their gauge, so a definition copied from another gauge with its
        // old back pointer is caught here.
        EXPECT_EQ(g.rootList[0]->gauge, &g);
        ASSERT_NE(g.mouseTable, nullptr);
        EXPECT_EQ(g.mouseTable[0].kind, mouseParentBegin);
        EXPECT_EQ(g.parameters, nullptr) << "no parameter text before the host writes one";
        names.insert(g.name);
    }
    // The set drops duplicates, so two gauges sharing a name would make it smaller than the
    // catalogue.
    EXPECT_EQ(names.size(), gauges.size()) << "names are unique";
}

TEST(Catalogue, EveryDefinitionIsWellFormed) {
    for (GaugeHeader* g : testing_support::module().catalogue()) {
        SCOPED_TRACE(g->name);
        // Reserved header fields belong to the host and are zero in the definitions.
        for (size_t offset :
             {12u, 16u, 20u, 24u, 28u, 32u, 36u, 40u, 48u, 52u, 56u, 60u, 64u, 68u, 72u, 76u})
            EXPECT_EQ(word(g, offset), 0u) << "offset " << offset;

        // Every element is reached once, belongs to this gauge and has a known kind; failure
        // lists end with a zero key within four records.
        std::set<ElementHeader*> seen;
        // An explicit stack gives a depth-first walk from the single root. The order of the visits
        // does not matter, since each check concerns one element on its own.
        std::vector<ElementHeader*> pending{g->rootList[0]};
        while (!pending.empty()) {
            ElementHeader* e = pending.back();
            pending.pop_back();
            // insert returns false in second for an element already in the set, which happens when
            // two child lists name the same element.
            EXPECT_TRUE(seen.insert(e).second) << "element reached twice";
            EXPECT_EQ(e->gauge, g);
            EXPECT_NE(host::elementSize(e->kind), 0u);
            // Comparing the two conditions for equality checks both directions: a text string must
            // have bitmap id -1, and no other kind may have it.
            EXPECT_EQ(e->kind == kindTextString, e->bitmapId == -1);
            if (e->failures != nullptr) {
                int n = 0;
                // The count gives up at 5, so a list that lacks its zero key fails the upper bound
                // below instead of running on through memory.
                while (e->failures[n].key != 0 && n < 5)
                    ++n;
                // An element without failures has a null pointer, not an empty list, so a list
                // that exists must have at least one keyed record.
                EXPECT_GE(n, 1);
                EXPECT_LE(n, 4);
            }
            // Child lists are arrays of pointers closed by a null; a leaf may have no list at all.
            if (e->children != nullptr)
                for (ElementHeader** c = e->children; *c != nullptr; ++c)
                    pending.push_back(*c);
        }

        // Mouse table: parent begin over the whole gauge first, balanced groups at most two
        // deep, then the outer parent end and the end entry.
        const MouseArea* a = g->mouseTable;
        EXPECT_EQ(a[0].kind, mouseParentBegin);
        EXPECT_EQ(a[0].box.width, 0);
        int depth = 0, maxDepth = 0, entries = 0;
        // The limit of 200 entries ends the walk if a table has no end entry. On a well-formed
        // table the loop leaves a on the mouseEnd entry, which the a[-1] check after it relies on.
        for (; a->kind != mouseEnd && entries < 200; ++a, ++entries) {
            // The depth is raised before it is compared, so the outer parent counts as 1 and a
            // group inside it as 2, the deepest allowed.
            if (a->kind == mouseParentBegin)
                maxDepth = std::max(maxDepth, ++depth);
            if (a->kind == mouseParentEnd)
                --depth;
            if (a->kind == mouseChild) {
                // A click area sends a key event or calls a callback; having both set is rejected.
                EXPECT_FALSE(a->keyEvent != 0 && a->action.callback != nullptr);
                EXPECT_EQ(a->helpId, 0);
                EXPECT_NE(a->flags & mouseLeftClick, 0u);
            }
            if (a->kind == mouseTooltip) {
                // A tooltip takes its text from a help id or from a string or function of its own,
                // not from both.
                EXPECT_FALSE(a->helpId != 0 && a->action.tooltip != nullptr);
            }
        }
        // Zero here means as many parent ends as parent begins.
        EXPECT_EQ(depth, 0);
        EXPECT_LE(maxDepth, 2);
        // The entry just before the end entry must be the one that closes the outer parent.
        EXPECT_EQ(a[-1].kind, mouseParentEnd);
    }
}

// The layout seen as the host sees it: raw words at the format's offsets in the module's own
// records, not through our struct declarations.
TEST(Layout, AirspeedRecordsHoldTheirFieldsAtTheFormatsOffsets) {
    const GaugeHeader* gauge = testing_support::module().find("Airspeed");
    ASSERT_NE(gauge, nullptr);
    const auto* header = reinterpret_cast<const uint8_t*>(gauge);
    EXPECT_EQ(word(header, 0), 0x320u);
    // The stored word is turned straight back into a pointer, here and for the lists below, so
    // this test depends on pointers being 32 bits wide.
    EXPECT_STREQ(reinterpret_cast<const char*>(word(header, 4)), "Airspeed");
    // The same width in millimetres as in Airspeed's row of catalogueRows.
    EXPECT_EQ(word(header, 44), 100u);
    EXPECT_EQ(word(header, 84), 0u);
    EXPECT_EQ(word(header, 88), 0u);

    // From here the test follows stored addresses: header to root list, root list to face, face to
    // child list, child list to needle. Each step trusts the pointer word it has just read, so a
    // shifted field can crash the test rather than fail an expectation.
    const auto* rootList = reinterpret_cast<const uint8_t*>(word(header, 8));
    const auto* face = reinterpret_cast<const uint8_t*>(word(rootList, 0));
    EXPECT_EQ(word(rootList, 4), 0u);
    EXPECT_EQ(word(face, 0), 0u) << "StaticImage";
    EXPECT_EQ(word(face, 4), 410u);
    // The back pointer to the gauge, compared as a number because word returns an integer.
    EXPECT_EQ(word(face, 32), reinterpret_cast<uintptr_t>(gauge));
    EXPECT_EQ(word(face, 48), 0x4003u);

    const auto* faceChildren = reinterpret_cast<const uint8_t*>(word(face, 40));
    const auto* needle = reinterpret_cast<const uint8_t*>(word(faceChildren, 0));
    EXPECT_EQ(word(needle, 0), 1u) << "Needle";
    EXPECT_EQ(word(needle, 4), 420u);
    EXPECT_EQ(word(needle, 8), 153u);
    EXPECT_EQ(word(needle, 12), 154u);
    EXPECT_EQ(word(needle, 24), 12u);
    EXPECT_EQ(word(needle, 28), 5u);
    EXPECT_EQ(word(needle, 48), 0x4083u);
    EXPECT_EQ(word(needle, 52), 0u);
    EXPECT_EQ(word(needle, 60), 61u) << "source token id";
    EXPECT_EQ(word(needle, 116), 17u) << "table rows";
    EXPECT_EQ(word(needle, 224), 0u) << "no callback";
    // The SimVar's address and type words and the reserved run after it are zero; the value
    // and previous value (72 to 87) belong to the host.
    for (size_t reserved : {64u, 68u, 88u, 92u, 96u, 100u, 104u, 108u})
        EXPECT_EQ(word(needle, reserved), 0u) << "offset " << reserved;

    const auto* table = reinterpret_cast<const uint8_t*>(word(needle, 112));
    double value;
    // Table rows are 24 bytes: x at 0, y at 4 and a double at 8. Row 10 has index 9, so it starts
    // at byte 216 and its value at 224. The double is copied out whole, as word reads only four
    // bytes.
    std::memcpy(&value, table + 24 * 9 + 8, sizeof value);
    EXPECT_EQ(word(table + 24 * 9, 0), 141u) << "row 10 x";
    EXPECT_EQ(word(table + 24 * 9, 4), 44u) << "row 10 y";
    // Exact comparison is fine, since 150 has an exact representation as a double.
    EXPECT_EQ(value, 150.0);

    // Failure records are 12 bytes, so the keys are at 0, 12 and 24: two records, 6 and 3, then
    // the zero key that ends the list.
    const auto* failures = reinterpret_cast<const uint8_t*>(word(needle, 44));
    EXPECT_EQ(word(failures, 0), 6u);
    EXPECT_EQ(word(failures, 4), 1u);
    EXPECT_EQ(word(failures, 12), 3u);
    EXPECT_EQ(word(failures, 16), 2u);
    EXPECT_EQ(word(failures, 24), 0u) << "a record of three zero words ends the list";

    // Mouse entries are 44 bytes, so the words at 0, 44 and 88 are the kinds of three consecutive
    // entries. Airspeed's table is the smallest form: the outer parent opens, closes at once, and
    // the end entry follows.
    const auto* mouse = reinterpret_cast<const uint8_t*>(word(header, 80));
    EXPECT_EQ(word(mouse, 0), 1u) << "parent begin";
    EXPECT_EQ(word(mouse, 20), 0xFFFFFFFFu) << "cursor -1";
    EXPECT_EQ(word(mouse, 24), 43778u);
    EXPECT_EQ(word(mouse + 44, 0), 3u) << "parent end";
    EXPECT_EQ(word(mouse + 88, 0), 0u) << "end";
}
