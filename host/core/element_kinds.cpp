// What the host knows of each element kind, and the needle's geometry.
#include "host/core/host.h"

#include <cmath>

namespace host {

std::vector<int32_t> elementTokens(const ElementHeader& element) {
    std::vector<const SimVar*> vars;
    switch (element.kind) {
    case kindNeedle: vars = {&reinterpret_cast<const Needle&>(element).source}; break;
    case kindTextString: {
        const auto& t = reinterpret_cast<const TextString&>(element);
        vars = {&t.source[0], &t.source[1], &t.source[2]};
        break;
    }
    case kindSlider: {
        const auto& s = reinterpret_cast<const Slider&>(element);
        vars = {&s.xSource, &s.ySource};
        break;
    }
    case kindIcon: vars = {&reinterpret_cast<const Icon&>(element).source}; break;
    case kindMovingImage: {
        const auto& m = reinterpret_cast<const MovingImage&>(element);
        vars = {&m.xSource, &m.ySource};
        break;
    }
    case kindSprite: {
        const auto& s = reinterpret_cast<const Sprite&>(element);
        vars = {&s.xSource, &s.ySource, &s.angleSource};
        break;
    }
    default: break;
    }
    std::vector<int32_t> tokens;
    for (const SimVar* v : vars)
        if (v->token != 0)
            tokens.push_back(v->token);
    return tokens;
}

size_t elementSize(int32_t kind) {
    switch (kind) {
    case kindStaticImage: return sizeof(StaticImage);
    case kindNeedle: return sizeof(Needle);
    case kindTextString: return sizeof(TextString);
    case kindSlider: return sizeof(Slider);
    case kindIcon: return sizeof(Icon);
    case kindMovingImage: return sizeof(MovingImage);
    case kindSprite: return sizeof(Sprite);
    default: return 0;
    }
}

const char* kindName(int32_t kind) {
    static const char* const names[] = {"StaticImage", "Needle",      "TextString", "Slider",
                                        "Icon",        "MovingImage", "Sprite"};
    return kind >= 0 && kind <= kindSprite ? names[kind] : "unknown";
}

double bearing(double cx, double cy, double x, double y) {
    constexpr double degreesPerRadian = 57.29577951308232;
    double degrees = std::atan2(x - cx, cy - y) * degreesPerRadian;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double tableAngle(const NonlinearityRow* rows, int32_t count, double value) {
    if (count <= 0)
        return value;
    if (count == 1 || !std::isfinite(value))
        return rows[0].hostAngle;
    // Between two rows, and beyond the end rows along the end segment: a pair of rows on one
    // point at an end is a stop, where the needle rests for every value beyond it.
    auto along = [value](const NonlinearityRow& from, const NonlinearityRow& to) {
        double span = to.value - from.value;
        if (span == 0)
            return to.hostAngle;
        return from.hostAngle + (value - from.value) / span * (to.hostAngle - from.hostAngle);
    };
    bool increasing = rows[count - 1].value >= rows[0].value;
    auto before = [&](double a, double b) { return increasing ? a <= b : a >= b; };
    if (before(value, rows[0].value))
        return rows[0].value == rows[1].value ? rows[0].hostAngle : along(rows[0], rows[1]);
    for (int32_t i = 1; i < count; ++i)
        if (before(value, rows[i].value))
            return along(rows[i - 1], rows[i]);
    return along(rows[count - 2], rows[count - 1]);
}

} // namespace host
