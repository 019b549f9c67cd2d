// The host's side on Linux: a stand-in for the host's main window, the executable's path from
// the process, and wave resources from the module's embedded table or from files.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/embedded_resources.h"
#include "platform/platform_sound.h"
#include "platform/posix/riff.h"

namespace platform {

namespace {

// There is no window system to search: each host class has one stand-in window.
struct StandInWindow {
    const char* className;
};
// The address of an entry is the handle given out as HostWindow, so the array must live as long as
// the process does.
StandInWindow standInWindows[] = {{hostClassNew}, {hostClassOld}};

// Copies at most 259 characters and adds the terminator itself, so from need not be terminated at
// length. The two ranges must not overlap, because memcpy does the copying.
void copyBounded(char (&to)[pathCapacity], const char* from, size_t length) {
    if (length >= pathCapacity)
        length = pathCapacity - 1;
    memcpy(to, from, length);
    to[length] = '\0';
}

} // namespace

HostWindow findTopLevelWindow(const char* className) {
    for (StandInWindow& w : standInWindows)
        if (strcmp(w.className, className) == 0)
            return &w;
    return nullptr;
}

bool hostExecutablePath(char (&path)[pathCapacity]) {
    // readlink writes no terminator and cuts a long path without reporting it. A result of 260
    // therefore may be a cut path and leaves no room for the terminator, so it counts as failure;
    // the longest path accepted has 259 characters.
    ssize_t length = readlink("/proc/self/exe", path, pathCapacity);
    if (length <= 0 || length >= static_cast<ssize_t>(pathCapacity)) {
        path[0] = '\0';
        return false;
    }
    path[length] = '\0';
    return true;
}

// As on Windows: the extension starts at the file name's last dot; there is no drive.
void splitPath(const char* path, char (&drive)[pathCapacity], char (&directory)[pathCapacity],
               char (&name)[pathCapacity], char (&extension)[pathCapacity]) {
    drive[0] = '\0';
    // For "/opt/sim/fs.bin" the directory is "/opt/sim/", the name "fs" and the extension ".bin".
    // Without a slash the directory is empty and the whole path is the file name.
    const char* slash = strrchr(path, '/');
    const char* file = slash != nullptr ? slash + 1 : path;
    copyBounded(directory, path, static_cast<size_t>(file - path));
    // Searching from the file name keeps a dot in a directory name from counting. Without a dot,
    // end is the terminator and the extension comes out empty.
    const char* dot = strrchr(file, '.');
    const char* end = dot != nullptr ? dot : file + strlen(file);
    copyBounded(name, file, static_cast<size_t>(end - file));
    copyBounded(extension, end, strlen(end));
}

bool readWaveResource(void* module, uint16_t id, WaveData* wave) {
    if (module == nullptr)
        return false;
    // The module has to be a dlopen handle here, since dlsym looks the exported table up in it by
    // name.
    auto table = static_cast<const EmbeddedResource*>(dlsym(module, embeddedResourcesSymbol));
    if (table == nullptr)
        return false;
    for (const EmbeddedResource* r = table; r->type != nullptr; ++r) {
        if (r->id != id || strcmp(r->type, "WAVE") != 0)
            continue;
        // Null storage tells freeWave that there is nothing to unmap: the samples point straight
        // into the module's table and last only while the module stays loaded.
        wave->storage = nullptr;
        wave->storageBytes = 0;
        return walkWave(r->data, r->size, &wave->format, &wave->samples, &wave->sampleBytes);
    }
    return false;
}

bool readWaveFile(const char* path, WaveData* wave) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info = {};
    // An empty file cannot be mapped, and the upper bound lets the size fit storageBytes. The size
    // is looked at only after fstat has succeeded.
    bool sized = fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size <= INT32_MAX;
    void* mapped =
        sized ? mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
              : MAP_FAILED;
    // A mapping outlives its descriptor, so one close here serves success and failure alike.
    close(fd);
    if (mapped == MAP_FAILED)
        return false;
    // Storage is set before the walk so that freeWave can unmap the file if the walk fails.
    wave->storage = mapped;
    wave->storageBytes = static_cast<uint32_t>(info.st_size);
    if (walkWave(static_cast<const uint8_t*>(mapped), wave->storageBytes, &wave->format,
                 &wave->samples, &wave->sampleBytes))
        return true;
    freeWave(wave);
    return false;
}

void freeWave(WaveData* wave) {
    if (wave->storage != nullptr)
        munmap(wave->storage, wave->storageBytes);
    // Clearing storage makes a second call do nothing.
    wave->storage = nullptr;
    wave->samples = nullptr;
}

} // namespace platform
