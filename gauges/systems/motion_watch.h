// Direction memory of a value watched once per drawing: each change seen starts a count of 9
// evaluations for its direction and clears the other; both counts run down by one per
// evaluation, to -1 at the lowest. Used by the bomb-bay switch (door travel) and the flap
// switch (flap setting).
#pragma once

#include <cstdint>

void watchMotion(double value, double* last, int32_t* risingCount, int32_t* fallingCount);
