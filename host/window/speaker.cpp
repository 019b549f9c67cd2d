#include "host/window/speaker.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "host/render/sound_recording.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr unsigned rate = SoundRecording::rate;
// How far the device is kept ahead of the clock: three frames at 18 a second, so that the
// samples of a frame drawn late are there before the device runs dry.
constexpr auto lead = 200ms;
// ALSA's own buffer; the writer wakes often enough to keep it filled.
constexpr unsigned bufferMicroseconds = 250000;
constexpr auto wake = 10ms;
// Samples queued beyond this (an output that takes none) are dropped, oldest first.
constexpr size_t queueLimit = 2 * rate;

} // namespace

struct Speaker::Shared {
    snd_pcm_t* pcm = nullptr;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int16_t> queue; // rendered, not yet taken by the writer
    bool stop = false;
    bool finished = false;
};

namespace {

// Writes what the clock allows until told to stop; owns the device from its start.
void writeSamples(const std::shared_ptr<Speaker::Shared>& shared) {
    std::vector<int16_t> pending;
    size_t written = 0; // of pending
    // When the device will have played everything written to it, had it played at our rate.
    auto playedOut = Clock::now();
    bool failed = false;
    std::unique_lock lock(shared->mutex);
    while (!shared->stop) {
        shared->changed.wait_for(lock, wake, [&] { return shared->stop; });
        if (shared->stop)
            break;
        auto now = Clock::now();
        playedOut = std::max(playedOut, now);
        if (written == pending.size()) {
            auto room = std::chrono::duration<double>(now + lead - playedOut).count() * rate;
            size_t take = std::min(shared->queue.size(), static_cast<size_t>(std::max(0.0, room)));
            pending.assign(shared->queue.begin(), shared->queue.begin() + take);
            shared->queue.erase(shared->queue.begin(), shared->queue.begin() + take);
            written = 0;
        }
        if (written == pending.size() || failed)
            continue;
        // ALSA is called without the lock: the simulation's thread never waits on the device.
        lock.unlock();
        snd_pcm_sframes_t n =
            snd_pcm_writei(shared->pcm, pending.data() + written, pending.size() - written);
        if (n > 0) {
            written += static_cast<size_t>(n);
            playedOut += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(static_cast<double>(n) / rate));
        } else if (n != -EAGAIN && snd_pcm_recover(shared->pcm, static_cast<int>(n), 1) < 0) {
            failed = true; // the rest of the flight is silent
        }
        lock.lock();
    }
    lock.unlock();
    snd_pcm_drop(shared->pcm);
    snd_pcm_close(shared->pcm);
    lock.lock();
    shared->finished = true;
    shared->changed.notify_all();
}

} // namespace

Speaker::Speaker() {
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, rate, 1,
                           bufferMicroseconds) < 0) {
        snd_pcm_close(pcm);
        return;
    }
    shared_ = std::make_shared<Shared>();
    shared_->pcm = pcm;
    writer_ = std::thread(writeSamples, shared_);
}

Speaker::~Speaker() {
    if (shared_ == nullptr)
        return;
    std::unique_lock lock(shared_->mutex);
    shared_->stop = true;
    shared_->changed.notify_all();
    if (shared_->changed.wait_for(lock, 1s, [this] { return shared_->finished; })) {
        lock.unlock();
        writer_.join();
    } else {
        lock.unlock();
        writer_.detach();
    }
}

void Speaker::renderTo(double seconds) {
    size_t target = static_cast<size_t>(std::llround(std::max(0.0, seconds) * rate));
    if (target <= rendered_)
        return;
    scratch_.resize(target - rendered_);
    renderLoopback(scratch_.data(), scratch_.size());
    rendered_ = target;
    if (shared_ == nullptr)
        return;
    std::lock_guard lock(shared_->mutex);
    std::vector<int16_t>& queue = shared_->queue;
    queue.insert(queue.end(), scratch_.begin(), scratch_.end());
    if (queue.size() > queueLimit)
        queue.erase(queue.begin(), queue.end() - queueLimit);
}

} // namespace host
