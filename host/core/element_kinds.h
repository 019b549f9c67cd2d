// The element kinds as the host knows them: one row a kind (its name, its record's size, where
// its variables and callbacks stand) and visitElement, which hands an element to a function as
// its own record. A new kind is one row and one case below; the compiler then names every place
// that must say what the kind does (updating, checking, drawing, showing it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <vector>

#include "model/records.h"

namespace host {

// Up to three fields of one record, in field order.
template <class Field> struct Fields {
    constexpr Fields(std::initializer_list<Field> list) {
        for (const Field& f : list)
            at[count++] = f; // a fourth does not compile: the table is a constant
    }
    constexpr const Field* begin() const { return at; }
    constexpr const Field* end() const { return at + count; }
    Field at[3] = {};
    size_t count = 0;
};

struct CallbackField {
    size_t offset;
    const char* gives; // what the host takes from it, as the module check names it
};

struct KindRow {
    ElementKind kind;
    const char* name;
    size_t size;
    Fields<size_t> variables; // offsets of the SimVars
    Fields<CallbackField> callbacks;
};

// clang-format off
inline constexpr KindRow kindRows[] = {
    {kindStaticImage, "StaticImage", sizeof(StaticImage), {}, {}},
    {kindNeedle, "Needle", sizeof(Needle),
     {offsetof(Needle, source)},
     {{offsetof(Needle, callback), "value"}}},
    {kindTextString, "TextString", sizeof(TextString),
     {offsetof(TextString, source[0]), offsetof(TextString, source[1]),
      offsetof(TextString, source[2])},
     {{offsetof(TextString, callback), "text"}}},
    {kindSlider, "Slider", sizeof(Slider),
     {offsetof(Slider, xSource), offsetof(Slider, ySource)},
     {{offsetof(Slider, xCallback), "x"}, {offsetof(Slider, yCallback), "y"}}},
    {kindIcon, "Icon", sizeof(Icon),
     {offsetof(Icon, source)},
     {{offsetof(Icon, callback), "state"}}},
    {kindMovingImage, "MovingImage", sizeof(MovingImage),
     {offsetof(MovingImage, xSource), offsetof(MovingImage, ySource)},
     {{offsetof(MovingImage, xCallback), "x"}, {offsetof(MovingImage, yCallback), "y"}}},
    {kindSprite, "Sprite", sizeof(Sprite),
     {offsetof(Sprite, xSource), offsetof(Sprite, ySource), offsetof(Sprite, angleSource)},
     {{offsetof(Sprite, xCallback), "x"}, {offsetof(Sprite, yCallback), "y"},
      {offsetof(Sprite, angleCallback), "angle"}}},
};
// clang-format on

constexpr bool inKindOrder() {
    for (size_t i = 0; i < std::size(kindRows); ++i)
        if (kindRows[i].kind != static_cast<int32_t>(i))
            return false;
    return true;
}
static_assert(inKindOrder() && std::size(kindRows) == kindSprite + 1, "one row per kind, in order");

// A kind's row; null for a kind the host does not know.
constexpr const KindRow* kindRow(int32_t kind) {
    return kind >= 0 && kind <= kindSprite ? &kindRows[kind] : nullptr;
}

// The record of an element as its kind says (const as the element is).
template <class Record, class Header> auto& recordOf(Header& e) {
    return reinterpret_cast<std::conditional_t<std::is_const_v<Header>, const Record, Record>&>(e);
}

// Calls f with the element as its own record, f(Needle&) or f(const Sprite&), and returns what
// f returns; an element of a kind the host does not know goes to f as its header alone.
template <class Header, class F> decltype(auto) visitElement(Header& e, F&& f) {
    static_assert(std::is_same_v<std::remove_const_t<Header>, ElementHeader>);
    switch (e.kind) {
    case kindStaticImage: return f(recordOf<StaticImage>(e));
    case kindNeedle: return f(recordOf<Needle>(e));
    case kindTextString: return f(recordOf<TextString>(e));
    case kindSlider: return f(recordOf<Slider>(e));
    case kindIcon: return f(recordOf<Icon>(e));
    case kindMovingImage: return f(recordOf<MovingImage>(e));
    case kindSprite: return f(recordOf<Sprite>(e));
    default: return f(e);
    }
}

// One visitor of several lambdas: visitElement(e, Overloaded{[](Needle& n) {...}, ...}).
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// The element as a record of one kind, elementAs<Needle>(e); null if it is of another kind.
template <class Record, class Header> auto* elementAs(Header* e) {
    using Typed = std::conditional_t<std::is_const_v<Header>, const Record, Record>;
    return visitElement(*e, [](auto& record) -> Typed* {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record)>, Record>)
            return &record;
        else
            return nullptr;
    });
}

// The field at an offset of a row, const as the element is.
template <class Field, class Header> auto& fieldAt(Header& e, size_t offset) {
    constexpr bool isConst = std::is_const_v<Header>;
    using Bytes = std::conditional_t<isConst, const char, char>;
    using Typed = std::conditional_t<isConst, const Field, Field>;
    return *reinterpret_cast<Typed*>(reinterpret_cast<Bytes*>(&e) + offset);
}

// Calls f(SimVar&) for each of the element's variables, in field order.
template <class Header, class F> void forEachVariable(Header& e, F&& f) {
    if (const KindRow* row = kindRow(e.kind))
        for (size_t offset : row->variables)
            f(fieldAt<SimVar>(e, offset));
}

// Calls f(ElementCallback&, what it gives) for each of the element's callbacks, in field order.
template <class Header, class F> void forEachCallback(Header& e, F&& f) {
    if (const KindRow* row = kindRow(e.kind))
        for (const CallbackField& field : row->callbacks)
            f(fieldAt<ElementCallback>(e, field.offset), field.gives);
}

// The token ids standing in an element's variables, in field order, without zeroes.
std::vector<int32_t> elementTokens(const ElementHeader& element);
// The host's size of one element record, by kind; 0 for an unknown kind.
size_t elementSize(int32_t kind);
const char* kindName(int32_t kind);

} // namespace host
