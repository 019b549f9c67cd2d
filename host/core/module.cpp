// Loading a gauge module: the file checked, the library loaded, its records checked and its
// ImportTable given the service table.
#include "host/core/host.h"

#include "host/core/host_services.h"
#include "host/core/module_check.h"
#include "host/core/text.h"

#if defined(_WIN32)
#include <windows.h>

#include "host/core/win32_library.h"
#else
#include <dlfcn.h>

#include "platform/embedded_resources.h"
#endif

namespace host {

namespace {

// The file is read and its headers checked before the loader maps it: the loader trusts a
// file's headers, and one cut short can kill it (SIGBUS) instead of failing.
bool checkLibraryFile(const std::string& path, std::string& error) {
    std::string bytes;
    if (!readRegularFile(path, maxModuleFileBytes, bytes, error)) {
        // The reader has left its own text in error, so the prefix goes in front of it instead of
        // replacing it.
        error = "cannot load module " + error;
        return false;
    }
    LibraryFormat format = LibraryFormat::other;
    std::string why;
    if (!checkLibraryBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), format,
                           why)) {
        error = "cannot load module " + path + ": " + why;
        return false;
    }
#if defined(_WIN32)
    // This comes after the byte check, so a truncated file for the other platform is reported as
    // cut short and not as belonging elsewhere.
    if (format == LibraryFormat::elf) {
        error = "cannot load module " + path +
                ": this is a Linux module: use gaugehost on Linux (the Windows module is "
                "Kestovar.gau)";
        return false;
    }
#else
    if (format == LibraryFormat::pe) {
        error = "cannot load module " + path +
                ": it is a Windows module, which runs under the Windows build of the host "
                "(gaugehost.exe, under wine on Linux)";
        return false;
    }
#endif
    // A file that is neither ELF nor PE also gets here, as LibraryFormat::other, and is left for
    // the loader to refuse.
    return true;
}

} // namespace

std::unique_ptr<Module> Module::load(const std::string& path, std::string& error) {
    std::unique_ptr<Module> module(new Module);
    if (!checkLibraryFile(path, error))
        return nullptr;
#if defined(_WIN32)
    // A damaged file is reported here, not in a message box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE handle = LoadLibraryA(win32::libraryPath(path).c_str());
    if (handle == nullptr) {
        error = "cannot load module " + path + ": " + win32::errorText(GetLastError(), path);
        return nullptr;
    }
    // From here on the Module owns the handle, so each later return of null unloads the library
    // through the destructor. linkage_ is still null then, so deinit is skipped.
    module->handle_ = handle;
    auto* importTable = reinterpret_cast<ImportTableRecord*>(GetProcAddress(handle, "ImportTable"));
    auto* linkage = reinterpret_cast<LinkageRecord*>(GetProcAddress(handle, "Linkage"));
#else
    // A bare file name means the file, not a search of the library path.
    std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW makes an unresolved symbol fail here instead of at its first call. RTLD_LOCAL keeps
    // one module's ImportTable and Linkage out of the symbol resolution of libraries loaded later.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // Reading dlerror also clears it, so the text is fetched once and kept.
        const char* why = dlerror();
        error = "cannot load module " + path + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    module->handle_ = handle;
    auto* importTable = static_cast<ImportTableRecord*>(dlsym(handle, "ImportTable"));
    auto* linkage = static_cast<LinkageRecord*>(dlsym(handle, "Linkage"));
#endif
    if (importTable == nullptr || linkage == nullptr) {
        error = path + " is not a gauge module: it lacks ImportTable or Linkage";
        return nullptr;
    }
    std::string why;
    if (!checkModuleRecords(LoadedImage::of(module->handle_), importTable,
                            exportedSize(importTable), linkage, exportedSize(linkage), why)) {
        error = path + " is not a gauge module: " + why;
        return nullptr;
    }
    // Only now is the module trusted: its deinit runs at unload.
    module->importTable_ = importTable;
    module->linkage_ = linkage;
    // Written after the record is known to lie inside the module, and before the caller gets the
    // module, so its code can't run from the host with the table still unset.
    module->importTable_->services = services::table();
    return module;
}

// deinit is code inside the library, so it has to run before the unload. A null handle_ means that
// load failed before the loader succeeded.
Module::~Module() {
    if (handle_ == nullptr)
        return;
    if (linkage_ != nullptr && linkage_->deinit != nullptr)
        linkage_->deinit();
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
}

// Relies on the null word that checkModuleRecords found at load. The pointers lead into the
// library's own data and become invalid when the Module is destroyed.
std::vector<GaugeHeader*> Module::catalogue() const {
    std::vector<GaugeHeader*> gauges;
    for (GaugeHeader* const* g = linkage_->gauges; *g != nullptr; ++g)
        gauges.push_back(*g);
    return gauges;
}

// If two gauges share a name, the earlier catalogue entry wins.
GaugeHeader* Module::find(const std::string& name) const {
    for (GaugeHeader* g : catalogue())
        if (g->name != nullptr && name == g->name)
            return g;
    return nullptr;
}

// Keeps the low 32 bits: a 64-bit handle 0x7F0012345678 would give 0x12345678.
uint32_t Module::instanceWord() const {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle_));
}

std::vector<uint8_t> Module::resource(const std::string& type, int32_t id) const {
#if defined(_WIN32)
    HMODULE h = static_cast<HMODULE>(handle_);
    // RT_BITMAP is a number dressed as a pointer, so "BITMAP" has to be translated; another type
    // is looked up by its name.
    LPCSTR winType = type == "BITMAP" ? reinterpret_cast<LPCSTR>(RT_BITMAP) : type.c_str();
    HRSRC found = FindResourceA(h, MAKEINTRESOURCEA(id), winType);
    if (found == nullptr)
        return {};
    HGLOBAL loaded = LoadResource(h, found);
    const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
    DWORD size = SizeofResource(h, found);
    if (bytes == nullptr)
        return {};
    return std::vector<uint8_t>(bytes, bytes + size);
#else
    // The table ends at an entry with a null type. A module without the symbol gives a null table,
    // which skips the loop. The bytes are copied, so the result outlives the module.
    const auto* table =
        static_cast<const EmbeddedResource*>(dlsym(handle_, embeddedResourcesSymbol));
    for (; table != nullptr && table->type != nullptr; ++table)
        if (table->id == id && type == table->type)
            return std::vector<uint8_t>(table->data, table->data + table->size);
    return {};
#endif
}

} // namespace host
