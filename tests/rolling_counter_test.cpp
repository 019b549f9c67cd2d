// The counter drums' floor: whatever the value, the library's floor to the bit, the truncating
// shortcut included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "gauges/common/rolling_counter.h"

namespace {

TEST(RollingCounter, FloorIsTheLibraryFloorBitForBit) {
    using limits = std::numeric_limits<double>;
    const double values[] = {0.0, -0.0, limits::denorm_min(), -limits::denorm_min(), 0.25,
                             0.999999999999, 1, 1.5, 9.999999999999, 10, -0.25, -1, -1.5,
                             // around the shortcut's upper end and the integer range
                             2147483647.0, 2147483647.75, 2147483648.0, 2147483648.5, -2147483648.0,
                             -2147483648.5, 4503599627370495.5, 1e300, -1e300, limits::infinity(),
                             -limits::infinity(), limits::quiet_NaN()};
    for (double x : values) {
        double expected = std::floor(x);
        double got = floorOf(x);
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << x << ": " << got;
    }
}

} // namespace
