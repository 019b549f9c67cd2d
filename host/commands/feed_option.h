// --feed and --feed-return, for the commands that fly a cockpit (run, fly, studio): real flight
// data under the variable store, and the key events sent back to FlightGear.
#pragma once

#include <memory>
#include <string>

#include "host/commands/cli.h"
#include "host/core/cockpit.h"

namespace host::cli {

struct FeedOptions {
    std::string feed, back;
    bool live() const { return feed.starts_with("udp:"); }
};
void addFeedOptions(Options& command, FeedOptions& options);
// Opens the feed the options name (none for none) and puts it under the cockpit's variables:
// 0, or the exit code after saying why not.
int attachFeed(const FeedOptions& options, Cockpit& cockpit);
// The same feed for a face that rebuilds its cockpit (the studio): null for none, or the exit
// code after saying why not.
int feedFromOptions(const FeedOptions& options, std::shared_ptr<ValueSource>& source);

} // namespace host::cli
