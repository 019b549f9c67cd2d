// Real flight data under the variable store: lines of FlightGear's generic protocol (the panel's
// panel/flightgear/Protocol/kestovar-out.xml), live over UDP or replayed from a recording, turned
// into the tokens the gauges read. The key events FlightGear has a property for go back on a
// second port (kestovar-in.xml). docs/flightgear.md has the table of columns and tokens.
#pragma once

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/value_source.h"

namespace host {

// The protocol's columns, in the order fgfs sends them.
enum class Column : uint8_t {
    time,
    airspeed,
    altitude,
    baro,
    verticalSpeed,
    pitch,
    roll,
    headingTrue,
    headingMagnetic,
    headingIndicated,
    slipSkid,
    turnRate,
    mach,
    loadFactor,
    onGround,
    heightAboveGround,
    outsideTemperature,
    com1,
    com2,
    nav1,
    nav2,
    adf,
    squawk,
    nav1Course,
    nav1InRange,
    nav1Deflection,
    nav1GlideSlopeInRange,
    nav1GlideSlopeDeflection,
    nav1To,
    nav1From,
    nav1Bearing,
    nav2Course,
    nav2InRange,
    nav2Deflection,
    nav2To,
    nav2From,
    nav2Bearing,
    dmeInRange,
    dmeDistance,
    dmeSpeed,
    dmeTime,
    adfInRange,
    adfBearing,
    markerOuter,
    markerMiddle,
    markerInner,
    flapsHandle,
    flapsPosition,
    gearDown,
    parkingBrake,
    headingBug,
    count
};
constexpr size_t columnCount = static_cast<size_t>(Column::count);

struct ColumnRow {
    Column column;
    const char* name;     // the protocol's <name>, the recording's header
    const char* property; // FlightGear's property
};
// In protocol order.
std::span<const ColumnRow> feedColumns();

// One line: every column's value, NaN where a recording lacks the column.
struct FeedLine {
    std::array<double, columnCount> values;
    FeedLine() { values.fill(std::nan("")); }
    double operator[](Column c) const { return values[static_cast<size_t>(c)]; }
    double& operator[](Column c) { return values[static_cast<size_t>(c)]; }
};

// Whose a token is while a feed runs.
enum class Owner : uint8_t {
    feed,    // FlightGear's, every frame
    changes, // key-event state: ours, but FlightGear's value wherever it changes (the first line
             // too); our changes go back on the return port
};

struct FeedMapping {
    int32_t token;
    Owner owner;
    const char* from;       // the columns, as the table in docs/flightgear.md names them
    const char* conversion; // units and signs
    // The token's value from the line; NaN leaves the token as it is (a column the line lacks,
    // or one that does not apply now: the HSI's NAV2 columns while it shows NAV1).
    double (*convert)(const FeedLine&, const Sim&);
};
std::span<const FeedMapping> feedMappings();

// A column of the return protocol (kestovar-in.xml), in its order, from the variables.
struct ReturnColumn {
    Column column;
    const char* format;
    double (*value)(const Sim&);
};
std::span<const ReturnColumn> returnColumns();

// The simulator's binary-coded decimal radio words from FlightGear's MHz and back.
uint32_t radioWord(double megahertz);
double radioMegahertz(uint32_t word, bool com);

// Parses one line of comma-separated numbers into the columns order names (one entry a field,
// -1 for a field the feed does not read). False for a line that does not parse.
bool parseFeedLine(std::string_view text, std::span<const int> order, FeedLine& line);
// The order of a recording's header line; false (with error saying why) if it has no time.
bool parseFeedHeader(std::string_view header, std::vector<int>& order, std::string& error);

// Where lines come from: a live socket, or a recording played at its own times.
class LineSource {
  public:
    virtual ~LineSource() = default;
    // The lines due by the feed's clock (seconds since it started), in order.
    virtual void take(double now, std::vector<std::string>& lines) = 0;
    // Live sources go quiet; a recording only ends.
    virtual bool live() const = 0;
    virtual std::span<const int> order() const = 0;
};
// Sends a line of the return protocol.
class LineSink {
  public:
    virtual ~LineSink() = default;
    virtual void send(const std::string& line) = 0;
};

class Feed final : public ValueSource {
  public:
    Feed(std::unique_ptr<LineSource> source, std::unique_ptr<LineSink> back = nullptr);

    std::string frame(double seconds, Sim& sim) override;
    void keyEvent(const KeyEvent& event, const Sim& sim) override;
    std::string status() const override;

    size_t lines() const { return lines_; }
    size_t malformed() const { return malformed_; }
    bool quiet() const { return quiet_; }
    // The line of the return protocol for the variables as they are.
    static std::string returnLine(const Sim& sim);

    // A live feed silent this long, by the flight's clock and the wall clock both (a flight
    // catching up on a late frame runs several frames at once), is quiet: it keeps its last
    // values until lines come again.
    static constexpr double quietSeconds = 0.5;

  private:
    std::unique_ptr<LineSource> source_;
    std::unique_ptr<LineSink> back_;
    double clock_ = 0, lastLine_ = 0;
    std::chrono::steady_clock::time_point lastArrival_;
    bool have_ = false, quiet_ = false, ended_ = false;
    size_t lines_ = 0, malformed_ = 0;
    FeedLine latest_;
    std::vector<double> changed_; // the last value each 'changes' row took from the feed
    std::vector<std::string> pending_;
};

// "udp:127.0.0.1:PORT" listens on that port; any other text is a recording (CSV, or CSV
// compressed with gzip). Null, with error saying why, if it cannot be opened.
std::unique_ptr<LineSource> openFeedSource(const std::string& where, std::string& error);
// "udp:127.0.0.1:PORT": where the return lines go.
std::unique_ptr<LineSink> openFeedReturn(const std::string& where, std::string& error);
// Both, as the commands' --feed and --feed-return give them (return may be empty).
std::unique_ptr<Feed> openFeed(const std::string& where, const std::string& returnTo,
                               std::string& error);

} // namespace host
