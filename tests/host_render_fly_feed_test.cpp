// gaugehost fly over a live feed under Xvfb: the FlightGear lines sent to 127.0.0.1 reach the
// window's cockpit, and a feed gone quiet is told (console and status line) and comes back.
#if defined(GAUGEHOST_PATH)

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "host/core/feed.h"
#include "tests/fly_session.h"

namespace {

// A port the system hands out now, for the feed to take.
int freeUdpPort() {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t size = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
    close(fd);
    return ntohs(a.sin_port);
}

void sendLine(int port, const std::string& line) {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sendto(fd, line.data(), line.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    close(fd);
}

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
    ASSERT_TRUE(startFlying("1024x768x24", {"--feed", "udp:127.0.0.1:" + std::to_string(port)}))
        << readAll(dir / "out.txt") << readAll(dir / "err.txt");
    sendLine(port, protocolLine(1, 120));
    EXPECT_TRUE(waitForText(dir / "out.txt", "note: the feed is quiet", 10s))
        << readAll(dir / "out.txt");
    screenshot("feed-quiet");
    sendLine(port, protocolLine(2, 130));
    EXPECT_TRUE(waitForText(dir / "out.txt", "note: the feed is back", 10s))
        << readAll(dir / "out.txt");
    quit();
}

#endif
