// The host's table of element kinds against the records' own fields, named: each kind's
// variables and callbacks in field order, and the record visitElement hands each kind as.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/core/element_kinds.h"

namespace {

using Callbacks = std::vector<std::pair<const void*, std::string>>;

// Gathers addresses, not contents, in the order the host visits them, so a swapped pair of fields
// shows even though all the fields are zero.
std::vector<const void*> variablesOf(ElementHeader& e) {
    std::vector<const void*> found;
    host::forEachVariable(e, [&](SimVar& var) { found.push_back(&var); });
    return found;
}

// Pairs each callback's address with the host's word for what it gives, so a right field under a
// wrong word fails too.
Callbacks callbacksOf(ElementHeader& e) {
    Callbacks found;
    host::forEachCallback(e, [&](ElementCallback& callback, const char* gives) {
        found.emplace_back(&callback, gives);
    });
    return found;
}

TEST(ElementKinds, TheTableStandsOnEachRecordsOwnFields) {
    // One buffer stands in for every kind in turn, so it has to be as large as the largest record
    // used on it.
    static_assert(sizeof(Sprite) >= sizeof(TextString) && sizeof(Sprite) >= sizeof(MovingImage));
    alignas(8) unsigned char storage[sizeof(Sprite)] = {};
    auto& e = *reinterpret_cast<ElementHeader*>(storage);
    auto& n = reinterpret_cast<Needle&>(e);
    auto& t = reinterpret_cast<TextString&>(e);
    auto& s = reinterpret_cast<Slider&>(e);
    auto& c = reinterpret_cast<Icon&>(e);
    auto& m = reinterpret_cast<MovingImage&>(e);
    auto& p = reinterpret_cast<Sprite&>(e);
    struct Case {
        ElementKind kind;
        size_t size;
        std::vector<const void*> variables;
        Callbacks callbacks;
    };
    const Case cases[] = {
        {kindStaticImage, sizeof(StaticImage), {}, {}},
        {kindNeedle, sizeof(Needle), {&n.source}, {{&n.callback, "value"}}},
        {kindTextString,
         sizeof(TextString),
         {&t.source[0], &t.source[1], &t.source[2]},
         {{&t.callback, "text"}}},
        {kindSlider,
         sizeof(Slider),
         {&s.xSource, &s.ySource},
         {{&s.xCallback, "x"}, {&s.yCallback, "y"}}},
        {kindIcon, sizeof(Icon), {&c.source}, {{&c.callback, "state"}}},
        {kindMovingImage,
         sizeof(MovingImage),
         {&m.xSource, &m.ySource},
         {{&m.xCallback, "x"}, {&m.yCallback, "y"}}},
        {kindSprite,
         sizeof(Sprite),
         {&p.xSource, &p.ySource, &p.angleSource},
         {{&p.xCallback, "x"}, {&p.yCallback, "y"}, {&p.angleCallback, "angle"}}},
    };
    for (const Case& k : cases) {
        // Only the kind changes between cases; the bytes and the addresses stay the same, so the
        // host's answers must follow from the kind alone.
        e.kind = k.kind;
        SCOPED_TRACE(host::kindName(k.kind));
        EXPECT_EQ(host::elementSize(k.kind), k.size);
        // The generic lambda is compiled for the record type it is handed, so its sizeof tells
        // which type the host chose.
        EXPECT_EQ(host::visitElement(e, [](auto& record) { return sizeof record; }), k.size);
        EXPECT_EQ(variablesOf(e), k.variables);
        EXPECT_EQ(callbacksOf(e), k.callbacks);
    }

    // A kind the host does not know: no fields, and the header alone to a visitor.
    e.kind = kindSprite + 1;
    // One past kindSprite lies outside the table. The size must be 0, while a visitor still gets
    // the header, which each record starts with.
    EXPECT_EQ(host::elementSize(e.kind), 0u);
    EXPECT_STREQ(host::kindName(e.kind), "unknown");
    EXPECT_EQ(host::visitElement(e, [](auto& record) { return sizeof record; }),
              sizeof(ElementHeader));
    EXPECT_TRUE(variablesOf(e).empty());
    EXPECT_TRUE(callbacksOf(e).empty());
}

TEST(ElementKinds, AnElementIsTakenAsARecordOfItsOwnKindOnly) {
    Icon icon{};
    icon.h.kind = kindIcon;
    const ElementHeader* e = &icon.h;
    EXPECT_EQ(host::elementAs<Icon>(e), &icon);
    EXPECT_EQ(host::elementAs<Needle>(e), nullptr);
    // The record is still an Icon in memory, but with an unknown kind the cast must give null: the
    // kind decides, not the address.
    icon.h.kind = kindSprite + 1;
    EXPECT_EQ(host::elementAs<Icon>(e), nullptr);
}

} // namespace
