/*
 * Shifts the host ids in a gauge definition, in place, from engine 1 to the engine its parameter
 * text names. On the install call the service callback hands the header to remapEngineGauge, which
 * walks the mouse table and then the element tree. Each id it meets goes through a remap function
 * that adds the engine offset times the stride looked up in the tables here. The offset is worked
 * out from the text again for each id, so the text must be in place, and stay unchanged, until the
 * walk ends.
 */
#include "params/engine_remap.h"

#include <iterator>

#include "params/params.h"

// A run of consecutive engine-1 ids that share a stride.
struct StrideRange {
    int32_t first;
    int32_t last; // inclusive
    int32_t stride;
};

// Each stride equals the length of its range, so engine 2's block starts right after engine 1's:
// 127 to 161 with stride 35 moves token 127 to 162.
static const StrideRange tokenStrides[] = {
    {127, 161, 35}, {390, 428, 39}, {558, 567, 10}, {608, 608, 1}, {624, 642, 19},
    {700, 707, 8},  {732, 733, 2},  {761, 762, 2},  {801, 801, 1}, {883, 883, 1},
    {887, 887, 1},  {891, 891, 1},  {895, 895, 1},  {899, 899, 1},
};

// The same rule of stride and length holds here. Shifted tokens and key events fall outside every
// range of their own table, so remapping one again leaves it as it is.
static const StrideRange keyEventStrides[] = {
    {65538, 65538, 1}, {65820, 65820, 1}, {65919, 65919, 1}, {65923, 65923, 1}, {65927, 65932, 6},
    {65963, 65967, 5}, {65983, 65987, 5}, {66003, 66007, 5}, {66081, 66083, 3}, {66126, 66127, 2},
    {66300, 66300, 1}, {66313, 66313, 1}, {66329, 66330, 2}, {66340, 66340, 1}, {66345, 66345, 1},
    {66349, 66349, 1}, {66359, 66359, 1}, {66363, 66363, 1}, {66400, 66400, 1}, {66420, 66422, 3},
    {66484, 66484, 1}, {66488, 66488, 1}, {66494, 66494, 1}, {66537, 66537, 1}, {66635, 66635, 1},
    {66640, 66640, 1}, {66645, 66645, 1},
};

// Every engine-dependent help id is a single id with stride 1.
static const int32_t engineHelpIds[] = {
    12449, 12457, 12465, 12481, 12486, 12491, 12497, 12505, 12513, 12521, 12529,
    12537, 12545, 12553, 12689, 12697, 12705, 12713, 12737, 12742, 12747, 12753,
    12758, 12769, 12777, 12793, 12817, 12851, 12945, 12960, 12968, 12977, 13016,
    13033, 13041, 13137, 13148, 13150, 13161, 13163, 13200, 13268,
};

template <size_t N> static int32_t strideIn(const StrideRange (&table)[N], int32_t id) {
    for (const StrideRange& range : table)
        if (id >= range.first && id <= range.last)
            return range.stride;
    // Stride 0 cancels the engine offset, so the remap functions return such an id unchanged.
    return 0;
}

int32_t tokenStride(int32_t token) {
    return strideIn(tokenStrides, token);
}

int32_t keyEventStride(int32_t keyEvent) {
    return strideIn(keyEventStrides, keyEvent);
}

int32_t helpIdStride(int32_t helpId) {
    for (int32_t id : engineHelpIds)
        if (id == helpId)
            return 1;
    return 0;
}

// How many blocks past engine 1 the parameter text selects: 0 to 3.
static int32_t engineOffset(const GaugeHeader* gauge) {
    if (gauge == nullptr || gauge->parameters == nullptr)
        return 0;
    static const char* const engineKeys[] = {"1", "2", "3", "4"};
    // The order of the keys decides, not their place in the text: "3 2" selects engine 2, offset
    // 1, because "2" is tried first.
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(engineKeys)); ++i)
        if (findToken(gauge->parameters, engineKeys[i]) != nullptr)
            return i;
    return 0;
}

// Token 130 on engine 3 has offset 2 and stride 35, which gives 200.
int32_t remapToken(int32_t token, const GaugeHeader* gauge) {
    return token + engineOffset(gauge) * tokenStride(token);
}

int32_t remapKeyEvent(int32_t keyEvent, const GaugeHeader* gauge) {
    return keyEvent + engineOffset(gauge) * keyEventStride(keyEvent);
}

int32_t remapHelpId(int32_t helpId, const GaugeHeader* gauge) {
    return helpId + engineOffset(gauge) * helpIdStride(helpId);
}

static void remapMouseTable(GaugeHeader* gauge) {
    if (gauge->mouseTable == nullptr)
        return;
    // The walk stops only at a mouseEnd entry, so every table needs one. Parent entries pass
    // through untouched.
    for (MouseArea* area = gauge->mouseTable; area->kind != mouseEnd; ++area) {
        if (area->kind == mouseTooltip)
            area->helpId = remapHelpId(area->helpId, gauge);
        else if (area->kind == mouseChild)
            area->keyEvent = remapKeyEvent(area->keyEvent, gauge);
    }
}

static void remapVar(SimVar& var, const GaugeHeader* gauge) {
    var.token = remapToken(var.token, gauge);
}

static void remapElement(ElementHeader* element, const GaugeHeader* gauge) {
    // The kind must match the record's real type, because each cast relies on it to find the
    // sources behind the common header.
    switch (element->kind) {
    case kindNeedle: remapVar(reinterpret_cast<Needle*>(element)->source, gauge); break;
    case kindIcon: remapVar(reinterpret_cast<Icon*>(element)->source, gauge); break;
    case kindTextString:
        // A source that holds token 0 stays 0, since no range covers it.
        for (SimVar& var : reinterpret_cast<TextString*>(element)->source)
            remapVar(var, gauge);
        break;
    case kindSlider: {
        auto* slider = reinterpret_cast<Slider*>(element);
        remapVar(slider->xSource, gauge);
        remapVar(slider->ySource, gauge);
        break;
    }
    case kindMovingImage: {
        auto* image = reinterpret_cast<MovingImage*>(element);
        remapVar(image->xSource, gauge);
        remapVar(image->ySource, gauge);
        break;
    }
    case kindSprite: {
        auto* sprite = reinterpret_cast<Sprite*>(element);
        remapVar(sprite->xSource, gauge);
        remapVar(sprite->ySource, gauge);
        remapVar(sprite->angleSource, gauge);
        break;
    }
    default: // static images carry no token
        break;
    }
}

// For each element of the list: the rest of the list, then its children, then the element.
static void remapElementList(ElementHeader** list, const GaugeHeader* gauge) {
    // The null entry ends the recursion as well as the list, so each child list needs one too.
    if (*list == nullptr)
        return;
    remapElementList(list + 1, gauge);
    if ((*list)->children != nullptr)
        remapElementList((*list)->children, gauge);
    remapElement(*list, gauge);
}

void remapEngineGauge(GaugeHeader* gauge) {
    if (gauge == nullptr)
        return;
    remapMouseTable(gauge);
    if (gauge->rootList != nullptr)
        remapElementList(gauge->rootList, gauge);
}

void KESTOVAR_CALL engineGaugeService(GaugeHeader* gauge, int32_t code, uint32_t) {
    // The host writes the parameter text before install, so the engine is known by now.
    if (code == serviceInstall)
        remapEngineGauge(gauge);
}
