// What the host knows of each element kind, and the needle's geometry.
#include "host/core/host.h"

#include <cmath>

namespace host {

std::vector<int32_t> elementTokens(const ElementHeader& element) {
    std::vector<int32_t> tokens;
    forEachVariable(element, [&](const SimVar& var) {
        if (var.token != 0)
            tokens.push_back(var.token);
    });
    return tokens;
}

size_t elementSize(int32_t kind) {
    const KindRow* row = kindRow(kind);
    return row != nullptr ? row->size : 0;
}

const char* kindName(int32_t kind) {
    const KindRow* row = kindRow(kind);
    return row != nullptr ? row->name : "unknown";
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
