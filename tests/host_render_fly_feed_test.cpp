// gaugehost fly over a live feed under Xvfb: the FlightGear lines sent to 127.0.0.1 reach the
// window's cockpit, and a feed gone quiet is told (console and status line) and comes back.
#if defined(GAUGEHOST_PATH)

#include "host/core/feed.h"
#include "tests/fly_session.h"
#include "tests/udp_socket.h"

namespace {

// A line of the protocol: every column 0 but the airspeed and the time.
std::string protocolLine(double time, double knots) {
    std::string line;
    for (const host::ColumnRow& c : host::feedColumns()) {
        double v = c.column == host::Column::time       ? time
                   : c.column == host::Column::airspeed ? knots
                                                        : 0;
        line += (line.empty() ? "" : ",") + std::to_string(v);
    }
    return line + "\n";
}

// The fly window's fixture, as a suite of this file's own.
class FlyFeed : public FlyWindow {};

} // namespace

TEST_F(FlyFeed, ALiveFeedThatGoesQuietIsToldAndComesBack) {
    NEEDS_XVFB();
    int port = freeUdpPort();
    TestSocket sender;
    ASSERT_TRUE(startFlying("1024x768x24", {"--feed", "udp:127.0.0.1:" + std::to_string(port)}))
        << readAll(dir / "out.txt") << readAll(dir / "err.txt");
    sender.sendTo(port, protocolLine(1, 120));
    EXPECT_TRUE(waitForText(dir / "out.txt", "note: the feed is quiet", 10s))
        << readAll(dir / "out.txt");
    screenshot("feed-quiet");
    sender.sendTo(port, protocolLine(2, 130));
    EXPECT_TRUE(waitForText(dir / "out.txt", "note: the feed is back", 10s))
        << readAll(dir / "out.txt");
    quit();
}

#endif
