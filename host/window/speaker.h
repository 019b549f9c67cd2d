// The gauges' sound played aloud for fly. The module mixes into OpenAL Soft's loopback device,
// rendered here on the simulation's thread frame by frame as run --sound renders it; a thread
// of our own writes the samples to ALSA's default output without ever blocking in ALSA, and
// keeps at most a fifth of a second ahead of the clock. So an output that takes samples as fast
// as they come (a null device) costs no core, and one that takes none keeps nobody waiting:
// closing a window or quitting never waits on the sound.
#pragma once

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace host {

class Speaker {
  public:
    // Opens ALSA's default output; opened() says whether it could. The gauges' mix is rendered
    // either way, so that their sounds end as they would aloud.
    Speaker();
    // Stops the writing thread; gives up waiting for a thread stuck in the device after a
    // second, and leaves it behind.
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    bool opened() const { return shared_ != nullptr; }
    // Renders the mix up to the time reached (seconds since the flight began) and queues it.
    void renderTo(double seconds);

    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
    std::thread writer_;
    size_t rendered_ = 0;
    std::vector<int16_t> scratch_;
};

} // namespace host
