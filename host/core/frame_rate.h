// The rate at which the simulator runs its gauges, and so the host its frames.
#pragma once

namespace host {

inline constexpr double framesPerSecond = 18;
inline constexpr double frameSeconds = 1 / framesPerSecond;

} // namespace host
