#include "host/core/module_check.h"

#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#endif

namespace host {

namespace {

constexpr uint32_t moduleIdentifier = 0x13;
constexpr uint32_t formatVersion = 0x900;
constexpr uint32_t serviceTableIdentifier = 0x0F;
constexpr size_t linkageFixedSize = offsetof(LinkageRecord, gauges);

std::string hex(uint32_t word) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", word);
    return text;
}

template <class T> uint32_t addressOf(T* p) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

} // namespace

bool LoadedImage::holds(const void* address, size_t size) const {
    auto a = reinterpret_cast<uintptr_t>(address);
    for (const auto& [begin, end] : ranges_)
        if (a >= begin && a <= end && size <= end - a)
            return true;
    return false;
}

bool LoadedImage::holdsString(const char* address) const {
    auto a = reinterpret_cast<uintptr_t>(address);
    for (const auto& [begin, end] : ranges_)
        if (a >= begin && a < end)
            return std::memchr(address, '\0', end - a) != nullptr;
    return false;
}

#if defined(_WIN32)

LoadedImage LoadedImage::of(void* handle) {
    LoadedImage image;
    auto base = reinterpret_cast<uintptr_t>(handle);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    image.add(base, base + nt->OptionalHeader.SizeOfImage);
    return image;
}

size_t exportedSize(const void*) {
    return 0;
}

#else

LoadedImage LoadedImage::of(void* handle) {
    LoadedImage image;
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return image;
    struct Search {
        ElfW(Addr) base;
        LoadedImage* image;
    } search{map->l_addr, &image};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_addr != s->base)
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& p = info->dlpi_phdr[i];
                if (p.p_type == PT_LOAD)
                    s->image->add(info->dlpi_addr + p.p_vaddr,
                                  info->dlpi_addr + p.p_vaddr + p.p_memsz);
            }
            return 1;
        },
        &search);
    return image;
}

size_t exportedSize(const void* record) {
    Dl_info info{};
    void* entry = nullptr;
    if (dladdr1(record, &info, &entry, RTLD_DL_SYMENT) == 0 || entry == nullptr)
        return 0;
    return static_cast<const ElfW(Sym)*>(entry)->st_size;
}

#endif

bool checkModuleRecords(const LoadedImage& image, const ImportTableRecord* importTable,
                        size_t importSize, const LinkageRecord* linkage, size_t linkageSize,
                        std::string& error) {
    auto wrong = [&](const std::string& what) {
        error = what;
        return false;
    };
    auto tooShort = [&](const char* record, size_t size, size_t needed) {
        std::string length =
            size == 0 ? "runs past the end of the module"
                      : "is " + std::to_string(size) + (size == 1 ? " byte long" : " bytes long");
        return wrong("its " + std::string(record) + " " + length + ", not the " +
                     std::to_string(needed) + " bytes or more of the record");
    };
    if ((importSize != 0 && importSize < sizeof(ImportTableRecord)) ||
        !image.holds(importTable, sizeof(ImportTableRecord)))
        return tooShort("ImportTable", importSize, sizeof(ImportTableRecord));
    if (importTable->serviceTableId != serviceTableIdentifier)
        return wrong("its ImportTable asks for service table " + hex(importTable->serviceTableId) +
                     ", not " + hex(serviceTableIdentifier));
    // The catalogue's null word must come too.
    if ((linkageSize != 0 && linkageSize < linkageFixedSize + 4) ||
        !image.holds(linkage, linkageFixedSize + 4))
        return tooShort("Linkage", linkageSize, linkageFixedSize + 4);
    if (linkage->moduleId != moduleIdentifier)
        return wrong("its Linkage identifier is " + hex(linkage->moduleId) + ", not " +
                     hex(moduleIdentifier));
    if (linkage->version != formatVersion)
        return wrong("its Linkage version word is " + hex(linkage->version) + ", not " +
                     hex(formatVersion));
    for (auto callback : {linkage->init, linkage->deinit})
        if (callback != nullptr && !image.holds(reinterpret_cast<const void*>(callback), 1))
            return wrong("its Linkage names a module callback at " + hex(addressOf(callback)) +
                         ", outside the module");
    size_t count = 0;
    for (GaugeHeader* const* entry = linkage->gauges;; ++entry, ++count) {
        if (!image.holds(entry, sizeof *entry) ||
            (linkageSize != 0 && (count + 1) * sizeof *entry > linkageSize - linkageFixedSize))
            return wrong("its catalogue runs past the end of Linkage without a null word");
        if (*entry == nullptr)
            break;
        const GaugeHeader* g = *entry;
        std::string place = "catalogue entry " + std::to_string(count + 1);
        if (!image.holds(g, sizeof *g))
            return wrong(place + " points at " + hex(addressOf(g)) + ", outside the module");
        if (!image.holdsString(g->name))
            return wrong(place + " has no name inside the module");
        if (!image.holds(g->rootList, sizeof *g->rootList) ||
            !image.holds(g->rootList[0], sizeof(ElementHeader)))
            return wrong(place + " (" + g->name + ") has no root element inside the module");
        if (g->mouseTable != nullptr && !image.holds(g->mouseTable, sizeof(MouseArea)))
            return wrong(place + " (" + g->name + ") has a mouse table outside the module");
        if (g->service != nullptr && !image.holds(reinterpret_cast<const void*>(g->service), 1))
            return wrong(place + " (" + g->name + ") has a service callback outside the module");
    }
    if (count == 0)
        return wrong("its catalogue is empty");
    return true;
}

} // namespace host
