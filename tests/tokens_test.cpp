// The token table: one row per simulator variable, and every variable the module reads has one.
#include <set>
#include <string>
#include <vector>

#include "model/tokens.h"
#include "tests/support.h"

namespace {

TEST(TokenTable, RowsAreInIdOrderWithUniqueNamesAndSaySomething) {
    std::set<std::string> names;
    int32_t previous = 0;
    for (const TokenRow& row : tokenTable) {
        SCOPED_TRACE(row.id);
        EXPECT_GT(row.id, previous);
        previous = row.id;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_NE(std::string(row.unit), "");
        EXPECT_NE(std::string(row.meaning), "");
        EXPECT_EQ(tokenRow(row.id), &row);
    }
    EXPECT_EQ(tokenRow(1), nullptr);
    EXPECT_FALSE(isIntegerToken(1));
}

// Every look-up of the module passes through here while a test swaps it in.
std::set<int32_t> tokensLookedUp;
LookupVarService hostLookup = nullptr;

int32_t KESTOVAR_CALL recordingLookup(SimVar* var) {
    tokensLookedUp.insert(var->token);
    return hostLookup(var);
}

// Clicks the middle of every child area, each box placed inside its parents'.
void clickEveryArea(host::Placement& p) {
    std::vector<MouseBox> parents;
    for (const MouseArea* a = p.header().mouseTable; a->kind != mouseEnd; ++a) {
        int32_t x = 0, y = 0;
        for (const MouseBox& b : parents) {
            x += b.x;
            y += b.y;
        }
        if (a->kind == mouseParentBegin)
            parents.push_back(a->box);
        else if (a->kind == mouseParentEnd && !parents.empty())
            parents.pop_back();
        else if (a->kind == mouseChild) {
            p.click(x + a->box.x + a->box.width / 2, y + a->box.y + a->box.height / 2);
            p.rightClick(x + a->box.x + a->box.width / 2, y + a->box.y + a->box.height / 2);
        }
    }
}

TEST_F(HostTest, EveryTokenTheGaugesReadOrCarryHasARow) {
    HostServices* hostServices = module.importTable().services;
    HostServices recording = *hostServices;
    hostLookup = hostServices->lookupVar;
    recording.lookupVar = recordingLookup;
    tokensLookedUp.clear();
    module.importTable().services = &recording;
    // Engine 2 as well: the engine gauges move their tokens at install.
    for (const char* parameters : {"", "2"})
        for (GaugeHeader* g : module.catalogue()) {
            host::Placement& p = place(g->name, parameters);
            for (int frame = 0; frame < 2; ++frame) {
                p.preUpdate();
                p.updateElements();
            }
            clickEveryArea(p);
            p.service(14);
            p.kill();
            for (const ElementHeader* e : p.elements())
                for (int32_t id : host::elementTokens(*e))
                    tokensLookedUp.insert(id);
        }
    module.importTable().services = hostServices;
    EXPECT_GT(tokensLookedUp.size(), 100u);
    for (int32_t id : tokensLookedUp)
        EXPECT_NE(tokenRow(id), nullptr) << "token " << id << " has no row";
}

} // namespace
