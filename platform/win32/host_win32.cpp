// The host's side on Windows: its main window by class, its executable's path, and the
// module's wave resources read through a multimedia memory file.
#include <windows.h>

#include <mmsystem.h>

#include <cstdlib>
#include <cstring>

#include "platform/platform_sound.h"

namespace platform {

namespace {

// This constant also sizes the buffers passed to the Windows path calls, so the two limits have to
// agree.
static_assert(pathCapacity == MAX_PATH);

// The RIFF chunk of form type WAVE, its "fmt " chunk, its "data" chunk read into movable
// global memory. Closes the file.
bool readWave(HMMIO file, WaveData* wave) {
    MMCKINFO riff = {}, format = {}, data = {};
    PCMWAVEFORMAT pcm = {};
    HGLOBAL memory = nullptr;
    void* samples = nullptr;
    // These fields are the search keys: MMIO_FINDRIFF matches the form type, MMIO_FINDCHUNK the
    // chunk id. They must be set before each descent, which then fills in the rest of the
    // structure.
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    format.ckid = mmioFOURCC('f', 'm', 't', ' ');
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    // Each call moves the file position, so the order matters, and the first failure skips the
    // rest, leaving memory and samples null if they were not reached. With an 18-byte format
    // chunk, 16 bytes are read and mmioAscend passes over the other 2, so the search for the data
    // starts at a chunk header. The size limit keeps the cast to LONG from turning negative.
    bool ok = mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) == MMSYSERR_NOERROR &&
              mmioDescend(file, &format, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR &&
              format.cksize >= sizeof pcm &&
              mmioRead(file, reinterpret_cast<HPSTR>(&pcm), sizeof pcm) == sizeof pcm &&
              mmioAscend(file, &format, 0) == MMSYSERR_NOERROR &&
              mmioDescend(file, &data, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR &&
              data.cksize > 0 && data.cksize <= INT32_MAX &&
              (memory = GlobalAlloc(GMEM_MOVEABLE, data.cksize)) != nullptr &&
              (samples = GlobalLock(memory)) != nullptr &&
              mmioRead(file, static_cast<HPSTR>(samples), static_cast<LONG>(data.cksize)) ==
                  static_cast<LONG>(data.cksize);
    mmioClose(file, 0);
    if (!ok) {
        // Undone in reverse order: the block is unlocked before it is freed, and each step runs
        // only if its counterpart succeeded.
        if (samples != nullptr)
            GlobalUnlock(memory);
        if (memory != nullptr)
            GlobalFree(memory);
        return false;
    }
    wave->format = {.formatTag = pcm.wf.wFormatTag,
                    .channels = pcm.wf.nChannels,
                    .samplesPerSecond = pcm.wf.nSamplesPerSec,
                    .averageBytesPerSecond = pcm.wf.nAvgBytesPerSec,
                    .blockAlign = pcm.wf.nBlockAlign,
                    .bitsPerSample = pcm.wBitsPerSample};
    wave->samples = static_cast<const uint8_t*>(samples);
    wave->sampleBytes = data.cksize;
    wave->storage = memory;
    wave->storageBytes = data.cksize;
    return true;
}

} // namespace

HostWindow findTopLevelWindow(const char* className) {
    return FindWindowA(className, nullptr);
}

bool hostExecutablePath(char (&path)[pathCapacity]) {
    // A path that does not fit is cut and the buffer's size returned, so a length of 260 means
    // failure. The longest path accepted has 259 characters.
    DWORD length = GetModuleFileNameA(nullptr, path, pathCapacity);
    if (length == 0 || length >= pathCapacity) {
        path[0] = '\0';
        return false;
    }
    return true;
}

// Every part has room for a whole path, so none can overflow.
void splitPath(const char* path, char (&drive)[pathCapacity], char (&directory)[pathCapacity],
               char (&name)[pathCapacity], char (&extension)[pathCapacity]) {
    char bounded[pathCapacity];
    // strncpy adds no terminator when the path has 259 characters or more, hence the explicit one
    // below. A longer path is cut before it is split.
    strncpy(bounded, path, pathCapacity - 1);
    bounded[pathCapacity - 1] = '\0';
    _splitpath(bounded, drive, directory, name, extension);
}

bool readWaveResource(void* module, uint16_t id, WaveData* wave) {
    HMODULE instance = static_cast<HMODULE>(module);
    // MAKEINTRESOURCEA passes the number in place of a name pointer, so the lookup goes by id.
    // Each later step runs only if the one before it gave a result.
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), "WAVE");
    HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
    void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    DWORD size = found != nullptr ? SizeofResource(instance, found) : 0;
    if (bytes == nullptr || size == 0) {
        if (loaded != nullptr)
            FreeResource(loaded);
        return false;
    }
    MMIOINFO memoryFile = {};
    // FOURCC_MEM selects the built-in memory file procedure, so the open needs no file name and
    // reads the resource's bytes as if they were a file.
    memoryFile.fccIOProc = FOURCC_MEM;
    memoryFile.pchBuffer = static_cast<HPSTR>(bytes);
    memoryFile.cchBuffer = static_cast<LONG>(size);
    HMMIO file = mmioOpenA(nullptr, &memoryFile, MMIO_READWRITE | MMIO_ALLOCBUF);
    bool read = file != nullptr && readWave(file, wave);
    // The resource can be given up here because readWave has copied the samples into memory of its
    // own.
    FreeResource(loaded);
    return read;
}

bool readWaveFile(const char* path, WaveData* wave) {
    // The cast is needed only because the API declares the name as non-const. readWave closes the
    // file, so nothing is left to close here.
    HMMIO file = mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_READ | MMIO_ALLOCBUF);
    return file != nullptr && readWave(file, wave);
}

void freeWave(WaveData* wave) {
    if (wave->storage != nullptr) {
        // The storage is the memory handle, while samples is the address its lock gave. The lock
        // taken in readWave is undone before the block is freed.
        GlobalUnlock(wave->storage);
        GlobalFree(wave->storage);
    }
    wave->storage = nullptr;
    wave->samples = nullptr;
}

} // namespace platform
