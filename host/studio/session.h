// One studio run: the panel flown live at 18 frames a second through the shared view, the
// designer's edits of its text with undo, its saving and reloading, the inspector's answers and
// the frames the page is sent. Every call takes the session's lock: the server's threads and
// the frame loop share it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/event_log.h"
#include "host/core/frame_rate.h"
#include "host/core/panel_reload.h"
#include "host/core/scenario.h"
#include "host/core/value_source.h"
#include "host/render/cockpit_view.h"
#include "host/render/sound_recording.h"
#include "host/studio/protocol.h"

namespace host::studio {

struct SessionOptions {
    PanelSource source;
    const Scenario* scenario = nullptr;
    std::string snapshotFolder = "snapshots";
    std::string token;
    bool quiet = false; // no key events on the console
    // The gauges mix into the loopback device (SoundRecording::requestLoopback before the module
    // was loaded): each frame's samples are rendered, and sent to a page that listens.
    bool sound = false;
    // Real flight data under every cockpit the session builds (none: our model alone).
    std::shared_ptr<ValueSource> values;
};

class Session {
  public:
    static constexpr double frameRate = framesPerSecond;

    // Places the panel; null with error ("file:line: ...") when it does not.
    static std::unique_ptr<Session> create(SessionOptions options, BitmapCache& bitmaps,
                                           std::string& error);
    ~Session();

    // One frame: a changed panel read again, the scenario's steps, the cockpit's frame, the
    // picture brought up to date and the page's packet made.
    void frame();
    // A request the guard admitted.
    Answer handle(const Request& request);
    // The packets after frame `seen` ("event: frame" lines of server-sent events), waiting up to
    // the given time for one; a page too far behind (or new, seen < 0) gets the whole picture.
    std::string packetsAfter(long& seen, std::chrono::milliseconds wait);
    // The panel's sound for a page: while a listener is held the frames' samples are kept as
    // "event: sound" packets; with none they are rendered (so a sound runs its course, and a
    // gauge that waits for one to end waits as it would aloud) and dropped, nothing encoded.
    // Null when the studio renders no sound.
    std::shared_ptr<void> listen();
    // The sound packets after frame `seen`, waiting as packetsAfter does; a new page or one
    // too far behind starts at the newest.
    std::string soundAfter(long& seen, std::chrono::milliseconds wait);
    void stop();

  private:
    Session(SessionOptions options, BitmapCache& bitmaps);
    Answer act(const Action& a);
    Answer state();
    Answer inspect(int line);
    Answer gaugePicture(const std::string& name) const;
    Answer page(const std::string& path);
    // The panel's text placed: into the running cockpit, whose unchanged gauges and variables
    // go on as they were, or (restart) into a new one where everything starts afresh. False
    // with error, nothing changed, if it fails.
    bool apply(const std::string& text, std::string& error, bool restart = false);
    void adopt(std::unique_ptr<Cockpit> cockpit, PanelConfig config);
    // The view laid out again over the cockpit as placed from config, and its files followed.
    void relaid(PanelConfig config);
    Cockpit::PlacedGauge* gaugeOnLine(int line, Cockpit::Window** window = nullptr);
    std::string framePacket(bool whole);
    void checkFiles();
    void sizeView();

    SessionOptions options_;
    BitmapCache& bitmaps_;
    std::mutex mutex_;
    std::condition_variable framed_;
    std::unique_ptr<Cockpit> cockpit_;
    std::unique_ptr<CockpitView> view_;
    std::unique_ptr<EventLog> events_;
    PanelConfig config_;
    std::string text_;  // the panel's text as edited
    std::string saved_; // as on disk
    std::vector<std::string> undo_, redo_;
    FileWatch watch_;
    std::string problem_; // the last reload's or edit's error, shown on the page
    long revision_ = 0;   // of what /api/state answers
    double scale_ = 1;
    // Frames.
    long frame_ = 0;
    double time_ = 0;
    size_t noticesShown_ = 0;
    std::vector<std::string> logLines_; // this frame's
    std::deque<std::pair<long, std::string>> packets_;
    // The sound.
    void renderSound();
    SoundRecording sound_;
    std::vector<int16_t> samples_; // this frame's
    int listeners_ = 0;
    std::deque<std::pair<long, std::string>> soundPackets_;
    // The scenario.
    std::unique_ptr<ScenarioPlayer> player_;
    bool playing_ = false;
    double scenarioTime_ = 0;
    std::string scenarioDone_;
    std::vector<std::string> scenarioLines_; // its file's lines, for the step shown
    nlohmann::json scenarioStep() const;
    // Each catalogue gauge placed alone once, before the panel runs (a second copy of a gauge
    // beside the running panel could change what the module's gauges share): its picture and
    // the variables its callbacks look up.
    struct Surveyed {
        std::string png;
        std::set<int32_t> lookups;
    };
    void survey();
    std::map<std::string, Surveyed> catalogue_;
    bool stopped_ = false;
};

} // namespace host::studio
