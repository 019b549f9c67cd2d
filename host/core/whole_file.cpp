/*
 * Writes a file by filling a temporary one beside it and then renaming that over the target, so a
 * failed write leaves the old file in place. The overload for bytes hands a small writer to the
 * general one, which opens, writes, closes and only then replaces.
 */
#include "host/core/whole_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace host {

namespace {

long processId() {
#if defined(_WIN32)
    return _getpid();
#else
    return static_cast<long>(getpid());
#endif
}

// Replaces to with from, as one step where the system offers it.
bool replaceFile(const std::string& from, const std::string& to, std::string& problem) {
#if defined(_WIN32)
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0)
        return true;
    problem = "cannot rename the written file (error " + std::to_string(GetLastError()) + ")";
    return false;
#else
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return true;
    problem = std::strerror(errno);
    return false;
#endif
}

} // namespace

std::string temporaryName(const std::string& path) {
    // Two writes of one process to one name never meet: each takes a number of its own.
    static std::atomic<unsigned> next{0};
    std::filesystem::path p(path);
    // For a.txt in process 42 the first name is .a.txt.42-0.partial. It stays in the target's
    // folder because a rename cannot cross file systems.
    std::string name = "." + p.filename().string() + "." + std::to_string(processId()) + "-" +
                       std::to_string(next++) + ".partial";
    return (p.parent_path() / name).string();
}

bool writeWholeFile(const std::string& path, const std::function<bool(std::FILE*)>& write,
                    std::string& error) {
    std::string temporary = temporaryName(path), problem;
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool written = write(file);
    // Taken before fclose, which may change errno.
    int writeErrno = std::ferror(file) ? errno : 0;
    // Closing flushes what is still buffered, so a full disk may show only here. The fclose comes
    // first in the condition so that it runs even after a failed write, whose own error is then
    // kept.
    if (std::fclose(file) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    if (!written)
        problem = writeErrno != 0 ? std::strerror(writeErrno) : "the writer failed";
    else if (replaceFile(temporary, path, problem))
        return true;
    std::remove(temporary.c_str());
    error = "cannot write " + path + ": " + problem;
    return false;
}

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    return writeWholeFile(
        path,
        [&bytes](std::FILE* file) {
            return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                   std::fflush(file) == 0;
        },
        error);
}

} // namespace host
