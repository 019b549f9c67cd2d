// What loading a module on Windows needs beyond LoadLibrary: its failures in words, a path that
// is not searched for, and a word for the Linux build handed to the Windows host.
#pragma once

#include <string>

namespace host::win32 {

// A Win32 error code in the system's words, with its number: "The specified module could not
// be found. (error 126)"; SUBJECT stands for what the words call %1.
std::string errorText(unsigned long code, const std::string& subject = "");
// The path LoadLibrary is given for PATH (with / or \, a drive letter or none): absolute, with
// backslashes, so that a name is never looked for along the library search path.
std::string libraryPath(const std::string& path);
// Whether the file starts as an ELF file does: the Linux build of a module.
bool isElfFile(const std::string& path);

} // namespace host::win32
