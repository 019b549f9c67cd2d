// What loading a module on Windows needs beyond LoadLibrary: its failures in words and a path
// that is not searched for.
#pragma once

#include <string>

namespace host::win32 {

// A Win32 error code in the system's words, with its number: "The specified module could not
// be found. (error 126)"; SUBJECT stands for what the words call %1.
std::string errorText(unsigned long code, const std::string& subject = "");
// The path LoadLibrary is given for PATH (with / or \, a drive letter or none): absolute, with
// backslashes, so that a name is never looked for along the library search path.
std::string libraryPath(const std::string& path);

} // namespace host::win32
