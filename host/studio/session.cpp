/*
 * Keeps one panel running for the page: frame() steps the cockpit and queues what changed as
 * numbered packets, packetsAfter() and soundAfter() hand these to the streams, and handle()
 * answers questions and carries out edits. The frame loop and the HTTP threads meet at mutex_,
 * which the entry points lock and the private helpers expect to be held already. An edit is made
 * on a copy of the panel's text, and text_ takes it over only once the cockpit has accepted it;
 * saved_ is the text as the file has it, and undo_ and redo_ hold whole texts. revision_ rises
 * when the layout or status changes and travels in each frame packet, so a page can tell that its
 * state is old.
 */
#include "host/studio/session.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "host/core/panel_edit.h"
#include "host/core/sim_model.h"
#include "host/render/snapshot.h"
#include "host/studio/page.h"
#include "model/tokens.h"

namespace host::studio {

using nlohmann::json;

namespace {

// Text from the panel or the module may be any bytes: never a reason to fail an answer.
std::string dump(const json& j) {
    // Invalid UTF-8 becomes the replacement character, where the default handler would throw. The
    // indent of -1 keeps the text on one line, with line breaks inside strings escaped; the event
    // packets need this, as a raw line break would end their data field.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

Answer ok(const json& j) {
    return {200, "application/json", dump(j)};
}

// libpng's write callback: appends each piece to the string that encodePng registered as the io
// pointer.
void pngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}
// Must exist though there is nothing to flush: given a null flush function, libpng would fall back
// on its own, which takes the io pointer for a FILE.
void pngFlush(png_structp) {}

// A rectangle of an RGB24 surface as PNG bytes, at zlib's fastest level (panels are mostly flat
// colour: small enough, and a frame's boxes encode in a few milliseconds).
std::string encodePng(cairo_surface_t* surface, const cairo_rectangle_int_t& r) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Covers both failures, as info stays null when png is null. The caller gets an empty string,
    // as it does for an error during encoding.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // Built before setjmp, like out, so that a jump back from a libpng error skips no destructor.
    std::vector<uint8_t> row(static_cast<size_t>(r.width) * 3);
    // libpng reports errors by jumping back to here, with a nonzero result, from whichever later
    // call failed.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, pngBytes, pngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(r.width), static_cast<png_uint_32>(r.height),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // No row filters: on flat colour they gain little, and trying them costs time on each row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = r.y; y < r.y + r.height; ++y) {
        // The stride is in bytes and may be more than four per pixel times the width, so rows are
        // found by it. Pixels are 32-bit words in the machine's own byte order with red in bits 16
        // to 23: 0x00FF8000 becomes the bytes 255, 128, 0.
        auto* pixels = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < r.width; ++x) {
            uint32_t p = pixels[r.x + x];
            row[size_t(x) * 3] = static_cast<uint8_t>(p >> 16);
            row[size_t(x) * 3 + 1] = static_cast<uint8_t>(p >> 8);
            row[size_t(x) * 3 + 2] = static_cast<uint8_t>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Turns three bytes into four digits of six bits each. The bytes go through uint8_t first, because
// a negative char would otherwise spread its sign over the higher bits.
std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size rather than i < size - 2, which would wrap round for fewer than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                     uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6)
            out += digits[(v >> s) & 63];
    }
    // One or two bytes are left, padded with zero bits and then with '='. The single byte 0x4D
    // gives the digits 19 and 16, so "TQ=="; with two bytes left the third digit is real and only
    // one '=' follows.
    if (i < bytes.size()) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

constexpr size_t packetsKept = 36; // two seconds of frames for a page that fell behind

// Describes one mouse area for inspect(): its box, which of the four listed mouse events it takes,
// and its cursor both as stored and as the CSS name for the page.
json areaJson(const PlacedArea& a) {
    json events = json::array();
    for (auto [flag, name] : {std::pair{mouseLeftClick, "click"},
                              {mouseLeftRepeat, "held"},
                              {mouseLeftDrag, "drag"},
                              {mouseRightClick, "right click"}})
        if ((a.area->flags & flag) != 0)
            events.push_back(name);
    json j{{"x", a.box.x},
           {"y", a.box.y},
           {"width", a.box.width},
           {"height", a.box.height},
           {"events", events},
           {"cursor", a.area->cursor},
           {"css", areaCursor(a.area->cursor).css},
           {"does", describeArea(*a.area)}};
    // Both entries are optional: "keyEvent" is left out for zero and "meaning" for an event
    // without a rule, so a reader must test for them.
    if (a.area->keyEvent != 0) {
        j["keyEvent"] = a.area->keyEvent;
        if (const EventRule* rule = eventRule(a.area->keyEvent))
            j["meaning"] = rule->meaning;
    }
    return j;
}

// The span of values a gauge's own records read a variable over, where they say it: a needle's
// calibration table between its stops, a moving image's travel, an icon's states; only where no
// callback stands between the variable and the element (a callback's scale is the callback's).
// The token vocabulary has no ranges, so a variable no element reads so gets none.
struct ReadRange {
    double low, high;
    bool whole; // an icon's state number
};

// Adds one reader's span to the variable's range. The ends may come in either order; a span of no
// length, a non-finite end or token 0 adds nothing. Spans 0 to 100 and 160 to 50 together give 0
// to 160, and "whole" survives only if each reader of the variable is an icon.
void widen(std::map<int32_t, ReadRange>& ranges, int32_t token, double a, double b, bool whole) {
    if (token == 0 || !std::isfinite(a) || !std::isfinite(b) || a == b)
        return;
    auto [low, high] = std::minmax(a, b);
    auto [at, fresh] = ranges.try_emplace(token, ReadRange{low, high, whole});
    if (!fresh)
        at->second = {std::min(at->second.low, low), std::max(at->second.high, high),
                      at->second.whole && whole};
}

std::map<int32_t, ReadRange> readRanges(const std::vector<ElementHeader*>& elements) {
    std::map<int32_t, ReadRange> ranges;
    for (const ElementHeader* e : elements) {
        if (e->kind == kindNeedle) {
            // The kind says which larger record the header begins, so each cast is valid only
            // under its own kind test.
            const auto& n = *reinterpret_cast<const Needle*>(e);
            // With fewer than three rows there is no inner row to read. With exactly three, t[1]
            // and t[last - 1] are the same row, and widen drops the empty span if both stops
            // match.
            if (n.callback != nullptr || n.table == nullptr || n.tableRows < 3)
                continue;
            // A stop is two end rows on one point (the needle rests there beyond the inner
            // one's value); a card whose last row comes back to the first point turns once
            // over the table. A table that runs on past its ends (a pointer that turns on and on)
            // gives no range.
            const NonlinearityRow* t = n.table;
            int last = n.tableRows - 1;
            auto samePoint = [](const NonlinearityRow& a, const NonlinearityRow& b) {
                return a.x == b.x && a.y == b.y;
            };
            // With values 0, 10, 200, 210 and both end pairs each on one point, the range is 10 to
            // 200: the outer rows only hold the needle at its stops. A closed card takes its first
            // and last values instead.
            if (samePoint(t[0], t[1]) && samePoint(t[last - 1], t[last]))
                widen(ranges, n.source.token, t[1].value, t[last - 1].value, false);
            else if (samePoint(t[0], t[last]))
                widen(ranges, n.source.token, t[0].value, t[last].value, false);
        } else if (e->kind == kindMovingImage) {
            const auto& m = *reinterpret_cast<const MovingImage*>(e);
            if (m.xCallback == nullptr)
                widen(ranges, m.xSource.token, m.xMin, m.xMax, false);
            if (m.yCallback == nullptr)
                widen(ranges, m.ySource.token, m.yMin, m.yMax, false);
        } else if (e->kind == kindIcon) {
            const auto& c = *reinterpret_cast<const Icon*>(e);
            // States count from zero, so five states give 0 to 4. One state gives no range.
            if (c.callback == nullptr && c.states > 1)
                widen(ranges, c.source.token, 0, c.states - 1, true);
        }
    }
    return ranges;
}

} // namespace

Session::Session(SessionOptions options, BitmapCache& bitmaps)
    : options_(std::move(options)), bitmaps_(bitmaps) {}

Session::~Session() {
    // Null when create() gave up before a cockpit was adopted.
    if (cockpit_ != nullptr)
        cockpit_->stop();
}

// Builds a session ready for its first frame, or returns null with error at the first step that
// fails. The scenario is checked against the new cockpit before that is adopted, so a scenario
// that does not fit the panel is refused here rather than halfway through.
std::unique_ptr<Session> Session::create(SessionOptions options, BitmapCache& bitmaps,
                                         std::string& error) {
    std::unique_ptr<Session> s(new Session(std::move(options), bitmaps));
    s->survey();
    if (!readWholeFile(s->options_.source.path, s->text_)) {
        error = s->options_.source.path + ": cannot be read";
        return nullptr;
    }
    PanelConfig config;
    auto cockpit = rebuildCockpit(s->options_.source, s->text_, nullptr, config, error);
    if (cockpit == nullptr)
        return nullptr;
    if (s->options_.scenario != nullptr && !checkScenario(*s->options_.scenario, *cockpit, error))
        return nullptr;
    // The text has just come from the file, so the session starts with nothing unsaved.
    s->saved_ = s->text_;
    s->adopt(std::move(cockpit), std::move(config));
    if (s->options_.scenario != nullptr) {
        s->player_ = std::make_unique<ScenarioPlayer>(*s->options_.scenario, frameRate);
        s->playing_ = true;
        std::string text;
        // The lines serve only to show the current step. If the file cannot be read now, the list
        // stays empty and scenarioStep() shows the action's word.
        if (readWholeFile(s->options_.scenario->file, text))
            for (size_t at = 0; at <= text.size();) {
                // Without a further line break the end is the text's size, so the next start lies
                // past it and the loop stops. "a\nb" gives "a" and "b"; "a\n" gives "a" and an
                // empty line.
                size_t end = std::min(text.find('\n', at), text.size());
                s->scenarioLines_.push_back(text.substr(at, end - at));
                at = end + 1;
            }
    }
    return s;
}

// Puts a newly built cockpit in place of the running one. The view and the event log are turned to
// the new cockpit first, while the old one still exists, and only then is cockpit_ replaced.
void Session::adopt(std::unique_ptr<Cockpit> cockpit, PanelConfig config) {
    if (options_.values != nullptr)
        cockpit->setValueSource(options_.values); // the feed flies on over a rebuilt panel
    CockpitLayout layout = layoutCockpit(*cockpit, Windows::every);
    if (view_ == nullptr)
        view_ = std::make_unique<CockpitView>(*cockpit, bitmaps_, layout);
    else
        view_->reset(*cockpit, layout);
    // The log calls back with each line: a copy without its line end waits in logLines_ for the
    // next frame packet, and the console gets it as it came unless quiet is set.
    events_ = std::make_unique<EventLog>(cockpit->sim(), [this](const std::string& line) {
        std::string text = line;
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        logLines_.push_back(text);
        if (!options_.quiet)
            std::cout << line << std::flush;
    });
    // The new cockpit has its own list of notices, so the count starts over and frame() logs them
    // from the first.
    noticesShown_ = 0;
    cockpit_ = std::move(cockpit); // the old one, stopped, goes now that nothing points into it
    relaid(std::move(config));
}

// The common end of a reload in place and a full rebuild. config_ has to be set before the watch,
// which takes its list of files from it.
void Session::relaid(PanelConfig config) {
    sizeView();
    config_ = std::move(config);
    watch_.watch(panelFiles(config_));
    ++revision_;
}

// The picture as wide as the whole cockpit at the chosen scale; zoomed, as tall as the window's
// aspect makes it.
void Session::sizeView() {
    const CockpitLayout& l = view_->layout();
    LayoutArea area = view_->shown();
    // At least one unit each way, so an empty layout still has a picture. At scale 1.5 a cockpit
    // of 800 by 600 gives 1200 by 900; zoomed on an area of 400 by 200 it stays 1200 wide and
    // becomes 600 tall.
    double width = std::max(l.width, 1) * scale_;
    double height = view_->zoomed() >= 0 ? width * area.height / std::max(area.width, 1.0)
                                         : std::max(l.height, 1) * scale_;
    view_->resize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

// Makes text the running panel, by changing the live cockpit in place or, with restart, by
// building a new one. text_ changes only on success, so after a failure it is still the last
// accepted text. The undo lists and saved_ are left to the callers, which differ in what they
// record.
bool Session::apply(const std::string& text, std::string& error, bool restart) {
    PanelConfig config;
    if (!restart) {
        if (!reloadCockpit(options_.source, text, *cockpit_, config, error))
            return false;
        text_ = text;
        // The layout's slots point to the cockpit's windows, so a new layout is taken after the
        // reload.
        view_->reset(*cockpit_, layoutCockpit(*cockpit_, Windows::every));
        relaid(std::move(config));
        return true;
    }
    auto cockpit = rebuildCockpit(options_.source, text, cockpit_.get(), config, error);
    if (cockpit == nullptr)
        return false;
    text_ = text;
    adopt(std::move(cockpit), std::move(config));
    return true;
}

// Takes up changes made to the files outside the studio. The caller holds the lock, and a file
// that cannot be read or applied only sets problem_ and raises the revision, so the session runs
// on.
void Session::checkFiles() {
    if (!watch_.changed())
        return;
    std::string text;
    if (!readWholeFile(options_.source.path, text)) {
        problem_ = options_.source.path + ": cannot be read";
        ++revision_;
        return;
    }
    // An unchanged text still goes on to apply(), which is what loads a changed background.
    if (text == saved_ && text == text_) {
        problem_.clear(); // a background changed: drawn again from the file
    }
    std::string error;
    std::string before = text_;
    if (!apply(text, error)) {
        problem_ = error;
        ++revision_;
        std::cout << error << " (the last good panel stays)\n" << std::flush;
        return;
    }
    // The file's text wins over unsaved edits, but these go onto the undo list and can be brought
    // back. An unchanged text adds no step, so a redrawn background does not use up an undo.
    if (before != text) {
        undo_.push_back(before);
        redo_.clear();
    }
    saved_ = text;
    problem_.clear();
    std::cout << "reloaded " << options_.source.path << "\n" << std::flush;
}

// One step of the session, in an order that matters: file changes and scenario steps come before
// the cockpit's frame, so that this frame shows them, and events, sound and the packet come after
// it.
void Session::frame() {
    std::lock_guard lock(mutex_);
    if (stopped_)
        return;
    static_cast<void>(0);
    // The changed files, five times a second.
    if (frame_ % 4 == 0)
        checkFiles();
    view_->repeat(CockpitView::Clock::now());
    const double dt = 1 / frameRate;
    if (player_ != nullptr && playing_) {
        std::vector<const ScenarioStep*> snapshots;
        std::string error;
        // A step that fails ends the scenario by dropping the player. "play" cannot resume it
        // then; "restart" makes a new player.
        if (!player_->beforeFrame(*cockpit_, scenarioTime_, snapshots, error)) {
            problem_ = error;
            player_.reset();
            ++revision_;
        } else {
            // These pictures show the cockpit after the scenario's steps but before this frame has
            // advanced it.
            for (const ScenarioStep* step : snapshots) {
                std::filesystem::create_directories(options_.snapshotFolder);
                std::string base =
                    (std::filesystem::path(options_.snapshotFolder) / step->name).string();
                if (!writeSnapshot(bitmaps_, *cockpit_, dayAndNight(base), error))
                    problem_ = error;
            }
            if (player_->ended(scenarioTime_)) {
                scenarioDone_ = "done";
                playing_ = false;
            }
            // Advances only while playing, so a pause holds the scenario's clock while time_ runs
            // on with the cockpit.
            scenarioTime_ += dt;
        }
    }
    cockpit_->frame(dt);
    time_ += dt;
    events_->frame(time_);
    for (; noticesShown_ < cockpit_->notices().size(); ++noticesShown_)
        events_->note(time_, cockpit_->notices()[noticesShown_]);
    // Counted before the sound and the packet are made, so that both carry this frame's number.
    // The streams find gaps by comparing these numbers, which therefore have to follow one another
    // without a jump.
    ++frame_;
    renderSound();
    packets_.emplace_back(frame_, framePacket(false));
    while (packets_.size() > packetsKept)
        packets_.pop_front();
    // Wakes the picture and the sound streams alike, as both wait on this condition.
    framed_.notify_all();
}

// Builds one server-sent event from the view's present state: the changed boxes, or the full
// picture if whole is set, with the texts for the place under the pointer.
std::string Session::framePacket(bool whole) {
    // Called for a whole packet too, since the surface must be up to date before it is encoded.
    std::vector<cairo_rectangle_int_t> boxes = view_->draw();
    if (whole)
        boxes = {{0, 0, view_->width(), view_->height()}};
    json j;
    j["frame"] = frame_;
    j["revision"] = revision_;
    j["time"] = time_;
    // When the packet was made, for the page's frame-to-screen latency (the benchmark's).
    j["sent"] = std::chrono::duration<double, std::milli>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
    json list = json::array();
    for (const cairo_rectangle_int_t& r : boxes)
        list.push_back({{"x", r.x},
                        {"y", r.y},
                        {"w", r.width},
                        {"h", r.height},
                        {"png", base64(encodePng(view_->surface(), r))}});
    j["boxes"] = list;
    j["width"] = view_->width(); // a new size comes with the whole picture in it
    j["height"] = view_->height();
    j["whole"] = whole;
    j["cursor"] = areaCursor(view_->cursor()).css;
    j["place"] = describePlace(view_->place());
    GaugePoint p = view_->underPointer();
    Cockpit::Window* title = nullptr;
    if (view_->overTitle(title))
        j["status"] = windowName(*title) + (title->open ? ": click to close" : ": click to open");
    else
        j["status"] = p.gauge != nullptr ? describeGauge(*p.gauge, p.x, p.y) : "";
    const MouseArea* a = view_->areaUnderPointer();
    j["does"] = a != nullptr ? describeArea(*a) : "";
    j["hover"] = p.gauge != nullptr ? p.gauge->line.line : 0;
    j["log"] = logLines_;
    // Emptied once written, so the next packet does not repeat them.
    logLines_.clear();
    if (player_ != nullptr || !scenarioDone_.empty())
        j["scenario"] = {{"time", scenarioTime_},
                         {"playing", playing_},
                         {"done", !scenarioDone_.empty()},
                         {"step", scenarioStep()}};
    // The blank line ends the event; without it a browser would go on collecting fields.
    return "event: frame\ndata: " + dump(j) + "\n\n";
}

void Session::renderSound() {
    if (!options_.sound)
        return;
    // Rendered and taken out even with nobody listening, so the sound keeps pace with time_ and no
    // samples pile up.
    sound_.renderTo(time_);
    samples_.clear();
    sound_.take(samples_);
    // Old packets go as well, so a page that turns the sound on later does not begin with stale
    // sound.
    if (listeners_ == 0) {
        soundPackets_.clear();
        return;
    }
    std::string bytes;
    bytes.reserve(samples_.size() * 2);
    for (int16_t s : samples_) { // little-endian, as the page's Int16Array reads them
        // Through uint16_t, so the shift brings in no sign bits: -2 is 0xFFFE and becomes the
        // bytes FE, FF.
        bytes.push_back(static_cast<char>(static_cast<uint16_t>(s) & 0xFF));
        bytes.push_back(static_cast<char>(static_cast<uint16_t>(s) >> 8));
    }
    json j{{"frame", frame_}, {"rate", SoundRecording::rate}, {"pcm", base64(bytes)}};
    soundPackets_.emplace_back(frame_, "event: sound\ndata: " + dump(j) + "\n\n");
    while (soundPackets_.size() > packetsKept)
        soundPackets_.pop_front();
}

// The pointer owns no memory: its deleter just lowers the count when the last copy goes. The
// deleter locks mutex_, so the last copy must not be dropped by code that holds the lock, nor
// after the session is gone.
std::shared_ptr<void> Session::listen() {
    std::lock_guard lock(mutex_);
    if (!options_.sound)
        return nullptr;
    ++listeners_;
    // Held by the page's stream; let go when the stream ends.
    return std::shared_ptr<void>(static_cast<void*>(this), [this](void*) {
        std::lock_guard lock(mutex_);
        --listeners_;
    });
}

// Waits for sound newer than seen and moves seen on. The result is empty only after stop(); a wait
// without sound gives an idle comment.
std::string Session::soundAfter(long& seen, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    auto fresh = [&] { return !soundPackets_.empty() && soundPackets_.back().first > seen; };
    framed_.wait_for(lock, wait, [&] { return stopped_ || fresh(); });
    if (stopped_)
        return {};
    if (!fresh())
        return ": idle\n\n";
    std::string out;
    // A new or late listener gets only the newest packet and so joins the present instead of
    // playing a backlog. With seen at 10, a queue starting at 11 is sent in full, while one
    // starting at 12 has lost a packet and is skipped to its end.
    if (seen < 0 || soundPackets_.front().first > seen + 1)
        out = soundPackets_.back().second;
    else
        for (const auto& [n, packet] : soundPackets_)
            if (n > seen)
                out += packet;
    seen = soundPackets_.back().first;
    return out;
}

// The step carried out last: its number, its line of the scenario as written (or its action's
// word where the file cannot be read again), and how many steps there are.
json Session::scenarioStep() const {
    const std::vector<ScenarioStep>& steps = options_.scenario->steps;
    size_t done = player_ != nullptr ? player_->stepsDone() : steps.size();
    if (done == 0 || done > steps.size())
        return {{"number", 0}, {"of", steps.size()}};
    const ScenarioStep& step = steps[done - 1];
    std::string text = step.line >= 1 && size_t(step.line) <= scenarioLines_.size()
                           ? scenarioLines_[size_t(step.line) - 1]
                           : actionName(step.action);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return {{"number", done}, {"of", steps.size()}, {"line", step.line}, {"text", text}};
}

// Gives a stream the frames after seen and moves seen to the present frame. Each stream keeps its
// own seen, so several pages can read one queue at different speeds.
std::string Session::packetsAfter(long& seen, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    // The lock is released during the wait; otherwise frame() could not produce what is waited
    // for.
    framed_.wait_for(lock, wait, [&] { return stopped_ || frame_ > seen; });
    if (stopped_)
        return {};
    if (frame_ <= seen)
        return ": idle\n\n"; // keeps the connection, and finds a page that went away
    std::string out;
    // Boxes only make sense on top of the frames before them, so a gap calls for the whole
    // picture. A page at 100 can still be served from a queue that starts at 101, but not from one
    // that starts at 102.
    if (seen < 0 || packets_.empty() || packets_.front().first > seen + 1) {
        out = framePacket(true);
    } else {
        for (const auto& [n, packet] : packets_)
            if (n > seen)
                out += packet;
    }
    seen = frame_;
    return out;
}

// Final: from here on frame() does nothing, and both waiting calls return an empty string, which
// ends their streams.
void Session::stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    framed_.notify_all();
}

// The pointers lead into the running cockpit, so they are to be used under the lock and not kept
// past an apply(). The window is filled in only if asked for and found.
Cockpit::PlacedGauge* Session::gaugeOnLine(int line, Cockpit::Window** window) {
    for (Cockpit::Window& w : cockpit_->windows())
        for (Cockpit::PlacedGauge& g : w.gauges)
            if (g.line.line == line) {
                if (window != nullptr)
                    *window = &w;
                return &g;
            }
    return nullptr;
}

// A GET is answered wholly under the lock. A POST is parsed before the lock is taken, so a bad
// body is refused without holding up the frame loop.
Answer Session::handle(const Request& r) {
    std::string path = r.path, query;
    if (size_t q = path.find('?'); q != std::string::npos) {
        query = path.substr(q + 1);
        path.resize(q);
    }
    if (r.method == "GET") {
        std::lock_guard lock(mutex_);
        if (path == "/api/state")
            return state();
        if (path == "/api/inspect") {
            // "line=" takes five characters, so at most seven digits remain and the largest
            // number, 9999999, fits an int without an overflow check in the loop.
            if (!query.starts_with("line=") || query.size() > 12)
                return refuse(400, "inspect takes ?line=N");
            int line = 0;
            for (char c : query.substr(5)) {
                if (c < '0' || c > '9')
                    return refuse(400, "inspect takes ?line=N");
                line = line * 10 + (c - '0');
            }
            return inspect(line);
        }
        if (path == "/api/gauge.png") {
            if (!query.starts_with("name=") || query.size() > 80)
                return refuse(400, "gauge.png takes ?name=GAUGE");
            return gaugePicture(query.substr(5));
        }
        return page(path);
    }
    Action action;
    Answer refusal;
    if (!parseAction(path, r.body, action, refusal))
        return refusal;
    std::lock_guard lock(mutex_);
    return act(action);
}

// Serves the built-in files by exact path, with "/index.html" as a second name for "/". The run's
// token is written into that front page alone, as it is sent; the 9 is the length of the
// placeholder.
Answer Session::page(const std::string& path) {
    for (size_t i = 0; i < pageFileCount; ++i) {
        const PageFile& f = pageFiles[i];
        if (path != f.path && !(path == "/index.html" && std::string_view(f.path) == "/"))
            continue;
        std::string body(reinterpret_cast<const char*>(f.data), f.size);
        if (std::string_view(f.path) == "/")
            if (size_t at = body.find("{{TOKEN}}"); at != std::string::npos)
                body.replace(at, 9, options_.token);
        return {200, f.type, body};
    }
    return refuse(404, "no such page: " + path.substr(0, 80));
}

// The full description of the panel for the page. Most edits return it as their answer, so the
// page learns new line numbers and undo states without asking again.
Answer Session::state() {
    json j;
    j["revision"] = revision_;
    j["file"] = options_.source.path;
    // A comparison of texts, not a flag, so undoing back to the saved text makes the panel clean
    // again.
    j["dirty"] = text_ != saved_;
    j["canUndo"] = !undo_.empty();
    j["canRedo"] = !redo_.empty();
    j["problem"] = problem_;
    j["warnings"] = cockpit_->warnings();
    PanelView v = view_->fit();
    j["view"] = {{"scale", v.scale},
                 {"left", v.left},
                 {"top", v.top},
                 {"width", view_->width()},
                 {"height", view_->height()},
                 {"zoom", view_->zoomed()},
                 {"night", view_->night()},
                 {"outlines", view_->outlines()},
                 {"titleHeight", windowTitleHeight()},
                 {"pictureScale", scale_}};
    json windows = json::array(), gauges = json::array();
    const CockpitLayout& layout = view_->layout();
    // The index is also the slot number that a zoom request names.
    for (size_t i = 0; i < layout.slots.size(); ++i) {
        const WindowSlot& s = layout.slots[i];
        const Cockpit::Window& w = *s.window;
        windows.push_back({{"number", w.config.number},
                           {"name", windowName(w)},
                           {"id", w.config.id},
                           {"open", w.open},
                           {"slot", i},
                           {"x", s.x},
                           {"y", s.y},
                           {"width", w.config.width},
                           {"height", w.config.height}});
        for (const Cockpit::PlacedGauge& g : w.gauges) {
            GaugeBox b = gaugeBox(bitmaps_, g);
            int nw = 0, nh = 0;
            gaugeSize(bitmaps_, *g.placement, nw, nh);
            gauges.push_back({{"line", g.line.line},
                              {"key", gaugeKey(text_, g.line.line)},
                              {"name", g.line.gauge},
                              {"window", w.config.number},
                              {"x", b.x},
                              {"y", b.y},
                              {"width", b.width},
                              {"height", b.height},
                              {"nativeWidth", nw},
                              {"nativeHeight", nh},
                              {"parameters", g.line.parameters}});
        }
    }
    j["windows"] = windows;
    j["gauges"] = gauges;
    json catalogue = json::array();
    for (GaugeHeader* h : options_.source.module->catalogue())
        catalogue.push_back(h->name != nullptr ? h->name : "");
    j["catalogue"] = catalogue;
    j["scenario"] = options_.scenario != nullptr ? json(options_.scenario->file) : json(nullptr);
    j["snapshots"] = options_.snapshotFolder;
    j["sound"] = {{"rendered", options_.sound}, {"listeners", listeners_}};
    return ok(j);
}

// Gathers what is known of one gauge: its line as written, its mouse areas, and its variables with
// their present values.
Answer Session::inspect(int line) {
    Cockpit::Window* w = nullptr;
    Cockpit::PlacedGauge* g = gaugeOnLine(line, &w);
    if (g == nullptr)
        return refuse(404, "no gauge on line " + std::to_string(line));
    json j;
    j["line"] = line;
    j["name"] = g->line.gauge;
    j["window"] = windowName(*w);
    j["parameters"] = g->line.parameters;
    std::string lineText;
    {
        size_t start = 0;
        for (int n = 1; n < line && start != std::string::npos; ++n) {
            start = text_.find('\n', start);
            if (start != std::string::npos)
                ++start;
        }
        if (start != std::string::npos) {
            size_t end = text_.find('\n', start);
            lineText = text_.substr(start, end == std::string::npos ? end : end - start);
            if (!lineText.empty() && lineText.back() == '\r')
                lineText.pop_back();
        }
    }
    j["text"] = lineText;
    json areas = json::array();
    for (const PlacedArea& a : mouseAreas(g->placement->header().mouseTable))
        areas.push_back(areaJson(a));
    j["areas"] = areas;
    // The variables its elements name, then those its callbacks look up.
    std::vector<int32_t> tokens;
    // A linear search keeps the order of first appearance and drops repeats, which a set would not
    // do.
    for (const ElementHeader* e : g->placement->elements())
        for (int32_t t : elementTokens(*e))
            if (std::find(tokens.begin(), tokens.end(), t) == tokens.end())
                tokens.push_back(t);
    // Callbacks name their variables only while they run, so these come from what survey()
    // recorded for a gauge of this name.
    if (auto found = catalogue_.find(g->line.gauge); found != catalogue_.end())
        for (int32_t t : found->second.lookups)
            if (std::find(tokens.begin(), tokens.end(), t) == tokens.end())
                tokens.push_back(t);
    std::map<int32_t, ReadRange> ranges = readRanges(g->placement->elements());
    json vars = json::array();
    for (int32_t t : tokens) {
        json v{{"token", t}, {"value", cockpit_->sim().get(t)}};
        if (auto r = ranges.find(t); r != ranges.end())
            v["range"] = {
                {"low", r->second.low}, {"high", r->second.high}, {"whole", r->second.whole}};
        // A token outside the vocabulary is still listed, with just its number and value.
        if (const TokenRow* row = tokenRow(t)) {
            v["name"] = row->name;
            v["unit"] = row->unit;
            v["meaning"] = row->meaning;
        }
        vars.push_back(v);
    }
    j["variables"] = vars;
    return ok(j);
}

// Runs each named gauge of the module once, in a simulation of its own, to keep its picture and
// the variables it looks up. Done before the panel is built, so the catalogue is answered from
// memory later.
void Session::survey() {
    for (GaugeHeader* header : options_.source.module->catalogue()) {
        if (header->name == nullptr)
            continue;
        // Over the parked aircraft, as the reference pictures are.
        Sim sim;
        SimModel model(sim);
        // Set before the placement is made, so that lookups during its construction and
        // installation are recorded too.
        sim.recordLookups = true;
        Placement placement(*options_.source.module, sim, *header, "");
        placement.install();
        for (int i = 0; i < 2; ++i) {
            placement.preUpdate();
            placement.updateElements();
        }
        int w = 0, h = 0;
        gaugeSize(bitmaps_, placement, w, h);
        // Cairo needs a real area to draw on, so a size of 0 becomes 1, and a very large gauge is
        // held to 1024 each way.
        w = std::clamp(w, 1, 1024);
        h = std::clamp(h, 1, 1024);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(s);
        drawGauge(cr, bitmaps_, placement, 0, 0, w, h, RenderOptions{});
        cairo_destroy(cr);
        // encodePng reads the pixels directly, so pending drawing has to reach them first.
        cairo_surface_flush(s);
        placement.kill();
        Surveyed& found = catalogue_[header->name];
        found.png = encodePng(s, {0, 0, w, h});
        found.lookups = sim.lookups;
        // Zero stands for no token and would show up as a variable in inspect().
        found.lookups.erase(0);
        cairo_surface_destroy(s);
    }
}

Answer Session::gaugePicture(const std::string& name) const {
    auto found = catalogue_.find(name);
    if (found == catalogue_.end())
        return refuse(404, "no gauge \"" + name.substr(0, 64) + "\" in the module");
    return {200, "image/png", found->second.png};
}

// Carries out one parsed request under the lock that handle() took. Refusals come back as answers,
// with 404 for an unknown line, window or gauge and 409 for what the session's present state does
// not allow.
Answer Session::act(const Action& a) {
    std::string error;
    auto edited = [&](const std::string& text) -> Answer {
        // Copied first, because apply() overwrites text_. The undo step is recorded only after
        // success, and a new edit makes the undone ones unreachable, so redo_ is cleared.
        std::string before = text_;
        if (!apply(text, error))
            return refuse(400, error);
        undo_.push_back(before);
        redo_.clear();
        return state();
    };
    switch (a.kind) {
    case Action::pointer:
        if (a.type == "move")
            view_->move(a.x, a.y);
        else if (a.type == "down") {
            if (Cockpit::Window* w = view_->press(a.x, a.y, a.button); w != nullptr)
                ++revision_;
        } else
            view_->release(a.button);
        return ok({{"cursor", areaCursor(view_->cursor()).css}});
    case Action::view:
        if (a.hasNight)
            view_->setNight(a.night);
        if (a.hasOutlines)
            view_->setOutlines(a.outlines);
        if (a.hasZoom)
            view_->zoomTo(a.zoom);
        if (a.hasScale)
            scale_ = a.scale;
        // After both the zoom and the scale, since the size depends on each of them.
        sizeView();
        ++revision_;
        return state();
    case Action::openClose:
        for (Cockpit::Window& w : cockpit_->windows())
            if (w.config.number == a.window) {
                view_->toggle(w);
                ++revision_;
                return state();
            }
        return refuse(404, "no window " + std::to_string(a.window));
    case Action::set:
        cockpit_->sim().set(a.token, a.value);
        // Answers with the value read back from the simulation, not the one that was sent.
        return ok({{"token", a.token}, {"value", cockpit_->sim().get(a.token)}});
    case Action::move: {
        Cockpit::PlacedGauge* g = gaugeOnLine(a.line);
        if (g == nullptr)
            return refuse(404, "no gauge on line " + std::to_string(a.line));
        GaugeLine moved = g->line;
        moved.x = a.gx;
        moved.y = a.gy;
        moved.width = a.gw;
        moved.height = a.gh;
        std::string text = text_;
        if (!replaceLine(text, a.line, gaugeLineText(gaugeKey(text_, a.line), moved)))
            return refuse(404, "no line " + std::to_string(a.line));
        // Moving and sizing place nothing anew: the running gauge just takes its new box.
        undo_.push_back(text_);
        redo_.clear();
        text_ = text;
        g->line = moved;
        // config_ must follow as well: a later "add" works out its place from it, and this path
        // does not parse the text again.
        for (WindowConfig& w : config_.windows)
            for (GaugeLine& l : w.gauges)
                if (l.line == a.line)
                    l = moved;
        ++revision_;
        return state();
    }
    case Action::add: {
        if (options_.source.module->find(a.gauge) == nullptr)
            return refuse(404, "no gauge \"" + a.gauge + "\" in the module");
        std::string text = text_;
        GaugeLine g{0, options_.source.moduleName, a.gauge, a.gx, a.gy, 0, 0, a.parameters};
        // Changes only the copy. A result of 0 means that there is no such window, and text_ is
        // then untouched.
        if (addGaugeLine(text, config_, a.window, g) == 0)
            return refuse(404, "no window " + std::to_string(a.window));
        return edited(text);
    }
    case Action::remove: {
        if (gaugeOnLine(a.line) == nullptr)
            return refuse(404, "no gauge on line " + std::to_string(a.line));
        std::string text = text_;
        removeLine(text, a.line);
        return edited(text);
    }
    case Action::toWindow: {
        Cockpit::PlacedGauge* g = gaugeOnLine(a.line);
        if (g == nullptr)
            return refuse(404, "no gauge on line " + std::to_string(a.line));
        // A copy, since the gauge itself goes when the new text is applied.
        GaugeLine line = g->line;
        std::string text = text_;
        removeLine(text, a.line);
        PanelConfig without;
        if (!parsePanelConfig(text, options_.source.path, without, error))
            return refuse(400, error);
        if (addGaugeLine(text, without, a.window, line) == 0)
            return refuse(404, "no window " + std::to_string(a.window));
        return edited(text);
    }
    case Action::undo:
    case Action::redo: {
        // Both directions share this code with the lists exchanged. With text C and undo texts A,
        // B, an undo applies B, leaves A to undo and puts C on the redo list.
        auto& from = a.kind == Action::undo ? undo_ : redo_;
        auto& to = a.kind == Action::undo ? redo_ : undo_;
        if (from.empty())
            return refuse(409, a.kind == Action::undo ? "nothing to undo" : "nothing to redo");
        std::string before = text_;
        if (!apply(from.back(), error))
            return refuse(400, error);
        // Only after apply() has succeeded, so a refused text stays on its list; until then back()
        // is still being read.
        from.pop_back();
        to.push_back(before);
        return state();
    }
    case Action::save:
        if (!savePanelText(options_.source.path, text_, error))
            return refuse(500, error);
        saved_ = text_;
        problem_.clear();
        watch_.watch(panelFiles(config_)); // our own write is no change to read again
        std::cout << "saved " << options_.source.path << "\n" << std::flush;
        ++revision_;
        return state();
    case Action::snapshot: {
        std::error_code e;
        // The form with an error code does not throw when the folder cannot be made.
        std::filesystem::create_directories(options_.snapshotFolder, e);
        std::string base = (std::filesystem::path(options_.snapshotFolder) / a.name).string();
        std::vector<Picture> pictures = dayAndNight(base);
        if (!writeSnapshot(bitmaps_, *cockpit_, pictures, error))
            return refuse(409, error);
        json files = json::array();
        for (const Picture& p : pictures)
            files.push_back(p.file);
        return ok({{"files", files}});
    }
    case Action::scenario:
        if (options_.scenario == nullptr)
            return refuse(409, "the studio was started without --scenario");
        // Has no effect once the player was dropped after a failed step.
        if (a.type == "play")
            playing_ = player_ != nullptr;
        else if (a.type == "pause")
            playing_ = false;
        else {
            // Rebuilds the cockpit from the present text, unsaved edits included, so the scenario
            // starts from a fresh state. The player and its clock are reset only if that succeeds.
            if (!apply(text_, error, true))
                return refuse(400, error);
            player_ = std::make_unique<ScenarioPlayer>(*options_.scenario, frameRate);
            scenarioTime_ = 0;
            scenarioDone_.clear();
            playing_ = true;
        }
        return state();
    }
    return refuse(400, "unknown request");
}

} // namespace host::studio
