// The FlightGear feed end to end: the committed recording replayed through the real feed reader,
// from its file and over UDP to 127.0.0.1, into the shipped panel; what the gauges' elements show
// is compared with the recording's own columns. Then a quiet feed, malformed lines, and a click
// on COM1 that goes back to FlightGear on the return port.
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <zlib.h>

#include "host/core/feed.h"
#include "host/core/frame_rate.h"
#include "model/tokens.h"
#include "tests/shipped_panel.h"
#include "tests/udp_socket.h"

namespace {

using host::frameSeconds;
using host::framesPerSecond;
const char* const recordingPath = KESTOVAR_PANEL_DIR "/flightgear/approach.csv.gz";

// The recording read on its own, without the feed's reader: its header and rows by name.
struct Recording {
    std::vector<std::string> names;
    std::vector<std::string> lines;
    std::vector<std::map<std::string, double>> rows;
    double at(size_t row, const std::string& name) const { return rows.at(row).at(name); }
    // The last row due at the feed's clock, seconds from the first row.
    size_t rowAt(double clock) const {
        size_t row = 0;
        while (row + 1 < rows.size() &&
               rows[row + 1].at("time") - rows[0].at("time") <= clock + 1e-9)
            ++row;
        return row;
    }
};

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    return fields;
}

const Recording& recording() {
    static const Recording r = [] {
        Recording out;
        gzFile file = gzopen(recordingPath, "rb");
        EXPECT_NE(file, nullptr) << recordingPath;
        if (file == nullptr)
            return out;
        char buffer[4096];
        bool header = true;
        while (gzgets(file, buffer, sizeof buffer) != nullptr) {
            std::string line(buffer);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            if (header) {
                out.names = split(line);
                header = false;
                continue;
            }
            std::vector<std::string> fields = split(line);
            std::map<std::string, double> row;
            for (size_t i = 0; i < fields.size() && i < out.names.size(); ++i)
                row[out.names[i]] = std::stod(fields[i]);
            out.lines.push_back(line);
            out.rows.push_back(row);
        }
        gzclose(file);
        return out;
    }();
    return r;
}

// The shipped panel with every window open, flying on a feed.
class FeedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cockpit = testing_support::shippedCockpit();
        ASSERT_NE(cockpit, nullptr);
        cockpit->start();
        for (auto& w : cockpit->windows())
            cockpit->openWindow(w.config.id);
        ASSERT_FALSE(recording().rows.empty());
    }
    void TearDown() override {
        if (cockpit)
            cockpit->stop();
    }
    void attach(const std::string& where, const std::string& back = "") {
        std::string error;
        feed = host::openFeed(where, back, error);
        ASSERT_NE(feed, nullptr) << error;
        cockpit->setValueSource(feed);
    }
    const host::ElementView& element(const std::string& gauge, Role role) {
        return viewOf(*cockpit->find(gauge)->placement, role);
    }
    std::unique_ptr<host::Cockpit> cockpit;
    std::shared_ptr<host::Feed> feed;
};

// What a gauge shows and what the recording says it should, for one moment of the recording.
struct Reading {
    const char* what;
    const char* gauge;
    Role element;
    double (*shown)(const host::ElementView&);
    double (*expected)(const Recording&, size_t row);
    double tolerance; // a needle's width, in the reading's units
};

double needleValue(const host::ElementView& v) {
    return v.value;
}
double spriteY(const host::ElementView& v) {
    return v.values[1];
}
double spriteX(const host::ElementView& v) {
    return v.values[0];
}
double spriteAngle(const host::ElementView& v) {
    return v.values[2];
}
double textNumber(const host::ElementView& v) {
    return v.text.find('-') != std::string::npos ? -1 : std::atof(v.text.c_str());
}

const Reading readings[] = {
    {"airspeed, knots", "Airspeed", bitmapAirspeedNeedle, needleValue,
     [](const Recording& r, size_t i) { return r.at(i, "airspeed_kt"); }, 1},
    {"altitude, feet", "Altimeter", bitmapAltimeterPointer, needleValue,
     [](const Recording& r, size_t i) { return r.at(i, "altitude_ft"); }, 5},
    // The ADI's sky sprite: pitch (ours positive nose down) and bank (positive left wing down).
    {"pitch, degrees nose down", "ADI", bitmapAdiHorizonCard, spriteY,
     [](const Recording& r, size_t i) { return -r.at(i, "pitch_deg"); }, 0.25},
    {"bank, degrees left wing down", "ADI", bitmapAdiHorizonCard, spriteAngle,
     [](const Recording& r, size_t i) { return -r.at(i, "roll_deg"); }, 0.5},
    {"HSI card, degrees", "HSI", bitmapHsiCard, spriteAngle,
     [](const Recording& r, size_t i) { return r.at(i, "heading_indicated_deg"); }, 0.5},
    // The deviation bar moves left (positive) when the course lies to the left: FlightGear's
    // needle then points left, negative.
    {"HSI localizer bar", "HSI", bitmapHsiDeviationBar, spriteX,
     [](const Recording& r, size_t i) { return -r.at(i, "nav1_deflection"); }, 0.02},
    {"HSI glide slope, fly up positive", "HSI", bitmapHsiGlideSlopeBar, spriteY,
     [](const Recording& r, size_t i) { return r.at(i, "nav1_gs_deflection"); }, 0.02},
    {"DME, NM", "Bendix_DME", Role::ofKind(kindTextString), textNumber,
     [](const Recording& r, size_t i) { return r.at(i, "dme_nm"); }, 0.051},
};

// Moments of the approach, seconds from its first line.
const double moments[] = {5, 40, 75, 110, 135};

// Flies the cockpit frame by frame to each moment and compares every reading there. before
// runs ahead of each frame with the feed's clock after it (the UDP case sends what is due).
void checkReadings(FeedTest& test, host::Cockpit& cockpit,
                   const std::function<void(double)>& before) {
    double clock = 0;
    // The NAV heads on, and the DME on NAV2 as FlightGear's was, as a pilot does it.
    for (const char* head : {"Kestovar_NAV1", "Kestovar_NAV2"})
        ASSERT_TRUE(cockpit.mouse(*cockpit.find(head), 42, 85, mouseLeftClick)) << head;
    ASSERT_TRUE(cockpit.mouse(*cockpit.find("Bendix_DME"), 58, 44, mouseLeftClick));
    for (double moment : moments) {
        while (clock + frameSeconds <= moment + 1e-9) {
            clock += frameSeconds;
            before(clock);
            cockpit.frame(frameSeconds);
        }
        size_t row = recording().rowAt(clock);
        for (const Reading& r : readings) {
            auto* gauge = cockpit.find(r.gauge);
            ASSERT_NE(gauge, nullptr) << r.gauge;
            double shown = r.shown(viewOf(*gauge->placement, r.element));
            double expected = r.expected(recording(), row);
            if (std::string(r.gauge) == "HSI" && r.shown == spriteAngle)
                shown = std::remainder(shown - expected, 360.0) + expected;
            EXPECT_NEAR(shown, expected, r.tolerance)
                << r.what << " at " << moment << " s (recording time "
                << recording().at(row, "time") << ")";
        }
    }
    (void)test;
}

} // namespace

TEST_F(FeedTest, RecordingReplayedFromItsFileShowsOnTheGauges) {
    attach(recordingPath);
    checkReadings(*this, *cockpit, [](double) {});
    EXPECT_EQ(feed->malformed(), 0u);
}

TEST_F(FeedTest, RecordingSentOverUdpShowsOnTheGauges) {
    int port = freeUdpPort();
    attach("udp:127.0.0.1:" + std::to_string(port));
    TestSocket sender;
    const Recording& r = recording();
    size_t next = 0;
    checkReadings(*this, *cockpit, [&](double clock) {
        for (; next < r.rows.size() && r.at(next, "time") - r.at(0, "time") <= clock + 1e-9; ++next)
            sender.sendTo(port, r.lines[next] + "\n");
    });
    EXPECT_EQ(feed->malformed(), 0u);
    EXPECT_FALSE(feed->quiet());
}

// With the HSI on NAV2 (token 848), its to/from triangle turns over where the recording's NAV2
// flags change from TO to FROM.
TEST_F(FeedTest, Nav2ToFromFlipsWhereTheRecordingDoes) {
    const Recording& r = recording();
    size_t flip = 0;
    for (size_t i = 1; i < r.rows.size() && flip == 0; ++i)
        if (r.at(i, "nav2_to") != r.at(i - 1, "nav2_to"))
            flip = i;
    ASSERT_GT(flip, 0u) << "the recording's NAV2 TO/FROM never changes";
    double flipTime = r.at(flip, "time") - r.at(0, "time");
    attach(recordingPath);
    cockpit->sim().set(tokenNavSource, 1);
    double clock = 0;
    auto flyTo = [&](double until) {
        while (clock + frameSeconds <= until + 1e-9) {
            clock += frameSeconds;
            cockpit->frame(frameSeconds);
        }
    };
    // The triangle: the course less the heading, plus 180 for FROM.
    auto triangle = [&] {
        const host::ElementView& v = element("HSI", bitmapHsiToFrom);
        EXPECT_FALSE(v.hidden);
        return std::remainder(
            v.value - (cockpit->sim().get(tokenCourse) - cockpit->sim().get(tokenHeading)), 360.0);
    };
    bool toBefore = r.at(flip - 1, "nav2_to") > 0.5;
    flyTo(flipTime - 1);
    EXPECT_NEAR(std::abs(triangle()), toBefore ? 0 : 180, 1e-6);
    EXPECT_NEAR(cockpit->sim().get(tokenCourse), r.at(flip, "nav2_course_deg"), 1e-9);
    flyTo(flipTime + 1);
    EXPECT_NEAR(std::abs(triangle()), toBefore ? 180 : 0, 1e-6);
}

TEST_F(FeedTest, QuietLiveFeedKeepsItsLastValuesAndRecovers) {
    int port = freeUdpPort();
    attach("udp:127.0.0.1:" + std::to_string(port));
    TestSocket sender;
    const Recording& r = recording();
    sender.sendTo(port, r.lines[100] + "\n");
    cockpit->frame(frameSeconds);
    EXPECT_EQ(feed->status(), "");
    // Half a second of silence, by the flight's clock and the wall clock; a flight catching up
    // runs its frames faster than that, and the feed is not quiet then.
    for (int i = 0; i < 9; ++i)
        cockpit->frame(frameSeconds);
    EXPECT_FALSE(feed->quiet()) << "frames run faster than the wall clock";
    std::this_thread::sleep_for(std::chrono::milliseconds(550));
    cockpit->frame(frameSeconds);
    EXPECT_TRUE(feed->quiet());
    EXPECT_NE(feed->status().find("quiet"), std::string::npos) << feed->status();
    EXPECT_NE(cockpit->notices().back().find("quiet"), std::string::npos);
    EXPECT_NEAR(element("Airspeed", bitmapAirspeedNeedle).value, r.at(100, "airspeed_kt"), 1e-9);
    sender.sendTo(port, r.lines[1500] + "\n");
    cockpit->frame(frameSeconds);
    EXPECT_FALSE(feed->quiet());
    EXPECT_EQ(feed->status(), "");
    EXPECT_NE(cockpit->notices().back().find("back"), std::string::npos);
    EXPECT_NEAR(element("Airspeed", bitmapAirspeedNeedle).value, r.at(1500, "airspeed_kt"), 1e-9);
}

// Malformed lines, over UDP and in a recording, are counted and skipped; the good line after
// them shows.
TEST_F(FeedTest, MalformedLinesAreCountedAndSkipped) {
    const Recording& r = recording();
    std::string good = r.lines[200];
    std::string shortLine = good.substr(0, good.rfind(','));
    std::string notNumber = "x" + good.substr(good.find(','));
    std::string notFinite = "nan" + good.substr(good.find(','));
    const std::vector<std::string> bad = {"garbage", shortLine, notNumber,
                                          notFinite, "",        good + ",1"};
    int port = freeUdpPort();
    attach("udp:127.0.0.1:" + std::to_string(port));
    TestSocket sender;
    for (const std::string& line : bad)
        sender.sendTo(port, line + "\n");
    sender.sendTo(port, good + "\n");
    cockpit->frame(frameSeconds);
    EXPECT_EQ(feed->malformed(), bad.size());
    EXPECT_EQ(feed->lines(), 1u);
    EXPECT_NEAR(element("Airspeed", bitmapAirspeedNeedle).value, r.at(200, "airspeed_kt"), 1e-9);

    std::string path = testing::TempDir() + "feed_malformed.csv";
    {
        std::ofstream out(path);
        std::string header;
        for (const std::string& n : r.names)
            header += (header.empty() ? "" : ",") + n;
        out << header << "\n" << r.lines[0] << "\n";
        for (const std::string& line : bad)
            if (!line.empty())
                out << line << "\n";
        out << good << "\n";
    }
    TearDown();
    SetUp();
    attach(path);
    for (int i = 0; i < 30 * framesPerSecond; ++i)
        cockpit->frame(frameSeconds);
    EXPECT_EQ(feed->malformed(), bad.size() - 1); // the empty line is no line in a file
    EXPECT_NEAR(element("Airspeed", bitmapAirspeedNeedle).value, r.at(200, "airspeed_kt"), 1e-9);
}

TEST(FeedOpen, RefusesWhatItCannotUse) {
    const struct {
        const char* feed;
        const char* back;
        const char* says;
    } cases[] = {
        {"udp:10.0.0.1:5500", "", "127.0.0.1 only"},
        {"udp:127.0.0.1:0", "", "1 to 65535"},
        {"udp:127.0.0.1:55x", "", "1 to 65535"},
        {"/nonexistent/approach.csv.gz", "", "cannot open"},
        {KESTOVAR_PANEL_DIR "/panel.cfg", "", "no \"time\" column"},
        {KESTOVAR_PANEL_DIR "/flightgear/approach.csv.gz", "approach.csv", "udp:127.0.0.1:PORT"},
        {KESTOVAR_PANEL_DIR "/flightgear/approach.csv.gz", "udp:192.168.1.1:5502",
         "127.0.0.1 only"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(host::openFeed(c.feed, c.back, error), nullptr) << c.feed;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.feed << ": " << error;
    }
}

// Clicking COM1's whole-MHz knob sends the return protocol's line with the new frequency, and
// every other field as the variables stand.
TEST_F(FeedTest, Com1KnobClickGoesBackOnTheReturnPort) {
    TestSocket listener;
    attach(recordingPath, "udp:127.0.0.1:" + std::to_string(listener.port()));
    cockpit->frame(frameSeconds);
    auto* com1 = cockpit->find("Kestovar_COM1");
    ASSERT_NE(com1, nullptr);
    // On first (the DME switched the heads off as it came up); that sends nothing back.
    cockpit->mouse(*com1, 30, 85, mouseLeftClick);
    cockpit->frame(frameSeconds);
    listener.drain();
    double before = host::radioMegahertz(cockpit->sim().getWord(tokenCom1Frequency), true);
    EXPECT_NEAR(before, recording().at(0, "com1_mhz"), 0.006);
    cockpit->mouse(*com1, 60, 40, mouseLeftClick);
    std::string line = listener.receive();
    ASSERT_FALSE(line.empty()) << "nothing came on the return port";
    ASSERT_EQ(line.back(), '\n');
    std::vector<std::string> fields = split(line.substr(0, line.size() - 1));
    auto columns = host::returnColumns();
    ASSERT_EQ(fields.size(), columns.size());
    double after = host::radioMegahertz(cockpit->sim().getWord(tokenCom1Frequency), true);
    EXPECT_NE(after, before);
    for (size_t i = 0; i < columns.size(); ++i) {
        const char* name = host::feedColumns()[static_cast<size_t>(columns[i].column)].name;
        if (std::string(name) == "com1_mhz")
            EXPECT_NEAR(std::stod(fields[i]), after, 1e-9) << line;
        else
            EXPECT_NEAR(std::stod(fields[i]), columns[i].value(cockpit->sim()), 0.051) << name;
    }
}

// The protocol files FlightGear reads are the reader's columns, in its order.
TEST(FeedProtocol, FilesNameTheReadersColumnsInOrder) {
    auto chunks = [](const std::string& file) {
        std::ifstream in(KESTOVAR_PANEL_DIR "/flightgear/Protocol/" + file);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::pair<std::string, std::string>> out;
        std::string s = text.str();
        for (size_t at = 0; (at = s.find("<name>", at)) != std::string::npos;) {
            size_t end = s.find("</name>", at);
            size_t node = s.find("<node>", end);
            size_t nodeEnd = s.find("</node>", node);
            out.emplace_back(s.substr(at + 6, end - at - 6),
                             s.substr(node + 6, nodeEnd - node - 6));
            at = nodeEnd;
        }
        return out;
    };
    auto out = chunks("kestovar-out.xml");
    auto columns = host::feedColumns();
    ASSERT_EQ(out.size(), columns.size());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].first, columns[i].name);
        EXPECT_EQ(out[i].second, columns[i].property);
    }
    auto in = chunks("kestovar-in.xml");
    auto back = host::returnColumns();
    ASSERT_EQ(in.size(), back.size());
    for (size_t i = 0; i < in.size(); ++i)
        EXPECT_EQ(in[i].first, columns[static_cast<size_t>(back[i].column)].name);
    // The recording's header is the protocol's.
    ASSERT_EQ(recording().names.size(), columns.size());
    for (size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(recording().names[i], columns[i].name);
}

TEST(FeedRadioWords, MegahertzAndBcdBothWays) {
    const struct {
        double mhz;
        uint32_t word;
        bool com;
    } cases[] = {{118.5, 0x1850, true},  {118.275, 0x1827, true}, {121.9, 0x2190, true},
                 {111.7, 0x1170, false}, {108.05, 0x0805, false}, {117.95, 0x1795, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(host::radioWord(c.mhz), c.word) << c.mhz;
        EXPECT_NEAR(host::radioMegahertz(c.word, c.com), c.mhz, 1e-9) << c.mhz;
    }
}

// A radio FlightGear's aircraft lacks comes as 0 MHz: ours keeps its frequency.
TEST_F(FeedTest, ARadioOutsideItsBandLeavesOurs) {
    const Recording& r = recording();
    std::vector<std::string> fields = split(r.lines[0]);
    for (size_t i = 0; i < r.names.size(); ++i)
        if (r.names[i] == "com2_mhz" || r.names[i] == "nav2_mhz")
            fields[i] = "0";
    std::string path = testing::TempDir() + "feed_no_radio.csv";
    {
        std::ofstream out(path);
        std::string header, line;
        for (size_t i = 0; i < r.names.size(); ++i) {
            header += (i ? "," : "") + r.names[i];
            line += (i ? "," : "") + fields[i];
        }
        out << header << "\n" << line << "\n";
    }
    uint32_t com2 = cockpit->sim().getWord(tokenCom2Frequency);
    uint32_t nav2 = cockpit->sim().getWord(tokenNav2Frequency);
    attach(path);
    cockpit->frame(frameSeconds);
    EXPECT_EQ(static_cast<uint32_t>(cockpit->sim().getWord(tokenCom2Frequency)), com2);
    EXPECT_EQ(static_cast<uint32_t>(cockpit->sim().getWord(tokenNav2Frequency)), nav2);
    EXPECT_NEAR(host::radioMegahertz(cockpit->sim().getWord(tokenCom1Frequency), true),
                r.at(0, "com1_mhz"), 0.006);
}
