// Names a user gave, echoed in messages: never whole when long, never able to steer the
// terminal.
#pragma once

#include <string>
#include <vector>

namespace host {

// The name in double quotes, at most its first 40 characters (then "..." and its length in
// bytes), with quotes, backslashes, control characters, characters that change the text's
// direction or break lines, and bytes that are not UTF-8 escaped.
std::string excerpt(const std::string& name);
// A message line as it may reach a terminal: its first 1000 characters (then "..." and its
// length), with control and direction-changing characters and bytes that are not UTF-8 escaped;
// the last guard for names a reader echoes whole (a file's path, say).
std::string printable(const std::string& line);
// " (did you mean X?)" for the candidate closest to name (the same but for case and leading
// dashes, a beginning of it, or a word or two mistyped), when one is that close; else "".
std::string didYouMean(const std::string& name, const std::vector<std::string>& candidates);

} // namespace host
