/*
 * Decides in two stages whether a file can serve as a gauge module. Before loading,
 * checkLibraryBytes compares the extents named in the ELF or PE headers with the file's length.
 * After loading, LoadedImage holds the address ranges the library occupies, and checkModuleRecords
 * follows the pointers from ImportTable and Linkage through the catalogue, testing each address
 * against those ranges before reading there. For each gauge a TreeWalk checks elements, lists and
 * tables, and notes their extents so that overlaps can be found at the end. The first fault stops
 * the check, puts its text in error and returns false.
 */
#include "host/core/module_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "host/core/host.h"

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
// The catalogue sits at the end of the record itself, so Linkage's length varies: this fixed part,
// one pointer per gauge and the null word.
constexpr size_t linkageFixedSize = offsetof(LinkageRecord, gauges);

std::string hex(uint32_t word) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", word);
    return text;
}

// Cuts an address to 32 bits for the error texts; the checks themselves compare full uintptr_t
// values.
template <class T> uint32_t addressOf(T* p) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

// Far beyond what any gauge of the format holds: a tree past them is damaged (or a cycle).
constexpr size_t maxElements = 4096;
// list and element call each other, so this also bounds the recursion. Root elements have depth 0
// and depth 32 is refused. Nested parent areas of the mouse table share the limit.
constexpr size_t maxDepth = 32;
constexpr size_t maxListLength = 256; // roots, children, failure records of one element
constexpr int32_t maxTableRows = 1024;
constexpr size_t maxMouseEntries = 4096;
constexpr int32_t maxBoxPixels = 32767; // a mouse box's position or size, as a picture's side

// One gauge's definition tree, walked once: every element (in draw order, numbered from 1 as
// `show` numbers them), its lists and tables inside the image, each element met once.
class TreeWalk {
  public:
    TreeWalk(const LoadedImage& image, const GaugeHeader& gauge, std::string& error)
        : image_(image), gauge_(gauge), error_(error) {}

    // apart comes last because it needs the extents noted by the other steps. An object serves one
    // walk: count_, seen_ and records_ are not cleared.
    bool walk() {
        note(&gauge_, sizeof gauge_, "the gauge header");
        return list(gauge_.rootList, 0, "its root list") && mouseTable() && apart();
    }

  private:
    // The range is half-open: end is the first address after the record.
    struct Record {
        uintptr_t begin, end;
        std::string what;
        bool sharable; // a failure list or table that several elements may name
    };
    // Callers test the range against the image first, so at + bytes can't wrap around.
    void note(const void* begin, size_t bytes, std::string what, bool sharable = false) {
        auto at = reinterpret_cast<uintptr_t>(begin);
        records_.push_back({at, at + bytes, std::move(what), sharable});
    }
    // No two records overlap (but one failure list or table named twice): the host writes into
    // the records it places, and a write into one would change another.
    bool apart() {
        std::sort(records_.begin(), records_.end(),
                  [](const Record& a, const Record& b) { return a.begin < b.begin; });
        // With the records sorted by start, one overlaps an earlier record when it begins before
        // the furthest end so far. After a record at 100 to 140, one starting at 140 passes and
        // one starting at 136 fails. Sharable records must match at both ends, so two failure
        // lists that share only their tail are refused.
        const Record* reaching = nullptr; // the record reaching furthest so far
        for (const Record& r : records_) {
            if (reaching != nullptr && r.begin < reaching->end &&
                !(r.sharable && reaching->sharable && r.begin == reaching->begin &&
                  r.end == reaching->end))
                return fail(reaching->what + " and " + r.what + " overlap");
            if (reaching == nullptr || r.end > reaching->end)
                reaching = &r;
        }
        return true;
    }
    // Reads the gauge's name, which must therefore be checked before the walk; checkModuleRecords
    // does so with holdsString. The result is false in every case, so a check can return the call
    // directly.
    bool fail(const std::string& what) {
        error_ = "gauge " + std::string(gauge_.name) + ": " + what;
        return false;
    }
    // Records of the format lie on 4-byte boundaries (they are packed to 4): a list or record
    // anywhere else is damage, and reading one there is undefined.
    bool misaligned(const void* record, const std::string& what) {
        // Answers true on a fault, the reverse of the other checks, and has set error by then. The
        // mask keeps the two lowest address bits: 0x1002 gives 2 and is refused, 0x1004 gives 0
        // and passes.
        if ((reinterpret_cast<uintptr_t>(record) & 3) == 0)
            return false;
        fail(what + " at " + hex(addressOf(record)) + " is not on a 4-byte boundary");
        return true;
    }
    bool failAt(size_t number, const std::string& what) {
        return fail("element " + std::to_string(number) + " " + what);
    }
    // A null callback counts as absent. For any other only the first byte is tested, since the
    // length of a function is not known here.
    bool callback(const void* address, size_t number, const char* which) {
        if (address == nullptr || image_.holds(address, 1))
            return true;
        return failAt(number, std::string("has its ") + which + " callback at " +
                                  hex(addressOf(address)) + ", outside the module");
    }

    // A null-terminated list of elements, and each element's subtree.
    bool list(ElementHeader* const* entries, size_t depth, const std::string& whose) {
        // One test covers the whole list, as the entries follow each other at pointer size.
        if (misaligned(entries, whose))
            return false;
        for (size_t i = 0;; ++i) {
            if (i == maxListLength)
                return fail(whose + " holds more than " + std::to_string(maxListLength) +
                            " elements without its null word");
            if (!image_.holds(entries + i, sizeof *entries))
                return fail(whose + " runs outside the module at " + hex(addressOf(entries + i)));
            if (entries[i] == nullptr) {
                // The extent is known only once the null word is found, and includes it: three
                // elements make four words.
                note(entries, (i + 1) * sizeof *entries, whose);
                return true;
            }
            // An element's whole subtree is walked before the next entry, which gives the numbers
            // their draw order.
            if (!element(entries[i], depth, whose, i + 1))
                return false;
        }
    }

    bool element(ElementHeader* e, size_t depth, const std::string& whose, size_t place) {
        // Counted before any check, so a faulty element is reported under its own number.
        size_t number = ++count_;
        std::string where = "element " + std::to_string(number) + " (entry " +
                            std::to_string(place) + " of " + whose + ")";
        if (number > maxElements)
            return fail("more than " + std::to_string(maxElements) + " elements");
        if (depth >= maxDepth)
            return fail(where + " lies more than " + std::to_string(maxDepth) + " lists deep");
        // The size is tested in two steps: the common header first, so that kind can be read, then
        // the full size which that kind calls for.
        if (!image_.holds(e, sizeof(ElementHeader)))
            return fail(where + " points at " + hex(addressOf(e)) + ", outside the module");
        if (misaligned(e, where))
            return false;
        // Without this an element reached by two paths would pass as two, and a child list leading
        // back to its ancestor would be followed until the depth limit.
        if (!seen_.insert(e).second)
            return fail(where + " is an element met before: the tree is not a tree");
        size_t size = elementSize(e->kind);
        // elementSize answers 0 for a kind it doesn't know, and nothing beyond the header could be
        // checked then.
        if (size == 0)
            return fail(where + " has the unknown kind " + std::to_string(e->kind));
        if (!image_.holds(e, size))
            return fail(where + " runs past the end of the module");
        note(e, size, "element " + std::to_string(number));
        if (e->failures != nullptr && !failures(e->failures, number))
            return false;
        if (!kindFields(e, number))
            return false;
        if (e->children == nullptr)
            return true;
        // Two elements can't share a child list. If it has entries, the first is caught by seen_
        // on the second visit; if it is empty, its null word is noted twice and apart reports the
        // overlap.
        return list(e->children, depth + 1, "the child list of element " + std::to_string(number));
    }

    bool failures(const FailureRecord* records, size_t number) {
        if (misaligned(records, "the failure list of element " + std::to_string(number)))
            return false;
        for (size_t i = 0;; ++i) {
            if (i == maxListLength)
                return failAt(number, "has a failure list of more than " +
                                          std::to_string(maxListLength) +
                                          " records without its end");
            if (!image_.holds(records + i, sizeof *records))
                return failAt(number, "has a failure list running outside the module at " +
                                          hex(addressOf(records + i)));
            // A record with key 0 ends the list and belongs to its extent. It is noted as
            // sharable, because several elements may name the same list.
            if (records[i].key == 0) {
                note(records, (i + 1) * sizeof *records,
                     "the failure list of element " + std::to_string(number), true);
                return true;
            }
        }
    }

    // A needle's table, and every callback of the element's kind.
    bool kindFields(const ElementHeader* e, size_t number) {
        if (const Needle* n = elementAs<Needle>(e); n != nullptr && !needleTable(*n, number))
            return false;
        // The visit goes on after a fault, but the short-circuit keeps callback from being called
        // again, so error still describes the first bad address.
        bool inside = true;
        forEachCallback(*e, [&](ElementCallback address, const char* gives) {
            inside = inside && callback(reinterpret_cast<const void*>(address), number, gives);
        });
        return inside;
    }

    bool needleTable(const Needle& n, size_t number) {
        // A needle without a table, or with a row count of zero or less, has nothing to check.
        if (n.table == nullptr || n.tableRows <= 0)
            return true;
        // The count is bounded before it is multiplied, so the byte size can't overflow.
        if (n.tableRows > maxTableRows ||
            !image_.holds(n.table, n.tableRows * sizeof(NonlinearityRow)))
            return failAt(number, "has a table of " + std::to_string(n.tableRows) + " rows at " +
                                      hex(addressOf(n.table)) +
                                      " that does not lie inside the module");
        if (misaligned(n.table, "the table of element " + std::to_string(number)))
            return false;
        note(n.table, n.tableRows * sizeof(NonlinearityRow),
             "the table of element " + std::to_string(number), true);
        return true;
    }

    // The mouse table up to its end entry: each entry, callback and tooltip inside the image.
    bool mouseTable() {
        const MouseArea* table = gauge_.mouseTable;
        if (table == nullptr)
            return true;
        if (misaligned(table, "its mouse table"))
            return false;
        size_t parents = 0;
        for (size_t i = 0;; ++i) {
            std::string entry = "mouse table entry " + std::to_string(i + 1);
            if (i == maxMouseEntries)
                return fail("its mouse table holds more than " + std::to_string(maxMouseEntries) +
                            " entries without its end");
            // Tested for each entry before the reference below is read, since the table's length
            // is unknown until its end entry turns up.
            if (!image_.holds(table + i, sizeof *table))
                return fail(entry + " lies outside the module");
            const MouseArea& a = table[i];
            // Boxes are gauge pixels, nested in their parents': bounded, their sums are too.
            for (int32_t v : {a.box.x, a.box.y, a.box.width, a.box.height})
                if (v < -maxBoxPixels || v > maxBoxPixels)
                    return fail(entry + " has a box beyond any gauge's pixels (" +
                                std::to_string(v) + ")");
            // At most 32 parents are open at once, so a position summed over them and a child
            // stays within 33 * 32767 = 1081311, far inside an int32_t.
            if (a.kind == mouseParentBegin && ++parents > maxDepth)
                return fail(entry + " opens a parent area more than " + std::to_string(maxDepth) +
                            " deep");
            // An end without an open parent is passed over; the test keeps the unsigned count from
            // wrapping below zero.
            if (a.kind == mouseParentEnd && parents > 0)
                --parents;
            if (a.kind == mouseEnd) {
                note(table, (i + 1) * sizeof *table, "its mouse table");
                return true;
            }
            // The whole text up to its null has to lie in the image, not just its first byte. A
            // null tooltip is accepted.
            if (a.kind == mouseTooltip && a.action.tooltip != nullptr &&
                !image_.holdsString(a.action.tooltip))
                return fail(entry + " has a tooltip text outside the module");
            // The callback matters only where keyEvent is 0; an area with a key event is accepted
            // whatever its callback holds.
            if (a.kind == mouseChild && a.keyEvent == 0 && a.action.callback != nullptr &&
                !image_.holds(reinterpret_cast<const void*>(a.action.callback), 1))
                return fail(entry + " has its callback outside the module");
        }
    }

    // These are references, so the image, the gauge and the error text must outlive the walk.
    // checkGaugeTree creates the object and runs it in one expression.
    const LoadedImage& image_;
    const GaugeHeader& gauge_;
    std::string& error_;
    size_t count_ = 0;
    std::unordered_set<const void*> seen_;
    std::vector<Record> records_;
};

} // namespace

namespace {

// Reads a little-endian number of up to 4 bytes, whatever the alignment or the byte order of the
// host. It starts from the last byte: 50 45 00 00 gives 0x4550. The caller makes sure that the
// bytes exist.
uint32_t le(const uint8_t* at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = bytes; i-- > 0;)
        v = v << 8 | at[i];
    return v;
}

std::string bytesText(uint64_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

bool checkElf(const uint8_t* b, uint64_t size, std::string& error) {
    constexpr uint64_t headerSize = 52, phEntry = 32;
    auto cut = [&](const std::string& what, uint64_t end) {
        error = "the file is cut short: " + what + " ends at byte " + std::to_string(end) +
                ", and the file has " + bytesText(size);
        return false;
    };
    if (size < 5 || b[4] != 1) // not ELFCLASS32: the loader reads the class and refuses it
        return true;
    if (size < headerSize)
        return cut("its ELF header", headerSize);
    // The fields have at most 32 bits and the sums are made in 64, so a huge offset plus a huge
    // size can't wrap to a small number and pass.
    uint64_t phoff = le(b + 28, 4), shoff = le(b + 32, 4);
    uint64_t phentsize = le(b + 42, 2), phnum = le(b + 44, 2);
    uint64_t shentsize = le(b + 46, 2), shnum = le(b + 48, 2);
    // The loop below reads up to byte 20 of each entry. With smaller entries the last of those
    // reads could leave the buffer even though the table fits. Larger entries are accepted and
    // stepped over by their stated size.
    if (phnum != 0 && phentsize < phEntry) {
        error = "its program headers are " + bytesText(phentsize) + " each, not 32";
        return false;
    }
    if (phoff + phnum * phentsize > size)
        return cut("its program header table", phoff + phnum * phentsize);
    for (uint64_t i = 0; i < phnum; ++i) {
        const uint8_t* ph = b + phoff + i * phentsize;
        // File offset plus size in the file: a segment at 4096 with 1280 bytes ends at 5376, so a
        // file of 5000 bytes is cut short.
        uint64_t end = uint64_t(le(ph + 4, 4)) + le(ph + 16, 4);
        if (le(ph, 4) != 0 && end > size) // PT_NULL entries name nothing
            return cut("segment " + std::to_string(i + 1) + " of its program headers", end);
    }
    // An offset of 0 means that there is no section table. Only the table's own extent is tested,
    // not the contents of the sections.
    if (shoff != 0 && shoff + shnum * shentsize > size)
        return cut("its section header table", shoff + shnum * shentsize);
    return true;
}

bool checkPe(const uint8_t* b, uint64_t size, std::string& error) {
    auto cut = [&](const std::string& what, uint64_t end) {
        error = "the file is cut short: " + what + " ends at byte " + std::to_string(end) +
                ", and the file has " + bytesText(size);
        return false;
    };
    if (size < 0x40)
        return cut("its DOS header", 0x40);
    // The word at 0x3C gives the position of the PE header. The 24 bytes are the 4-byte signature
    // and the 20-byte COFF header, so the reads up to pe + 20 stay inside the file.
    uint64_t pe = le(b + 0x3C, 4);
    if (pe + 24 > size)
        return cut("its PE header", pe + 24);
    if (le(b + pe, 4) != 0x4550) // "PE\0\0": a DOS program, which the loader refuses itself
        return true;
    uint64_t sections = le(b + pe + 6, 2), optional = le(b + pe + 20, 2);
    // The symbol table and the string table after it (the linker's, kept unless stripped).
    uint64_t symbols = le(b + pe + 12, 4), symbolCount = le(b + pe + 16, 4);
    if (symbols != 0) {
        // Symbols take 18 bytes each, and the string table starts with a 4-byte length that counts
        // itself. That word must be in the file before it is read: 10 symbols at 1000 put the
        // string table at 1180, so 1184 bytes are needed first.
        uint64_t strings = symbols + symbolCount * 18;
        if (strings + 4 > size)
            return cut("its symbol table", strings + 4);
        if (strings + le(b + strings, 4) > size)
            return cut("its string table", strings + le(b + strings, 4));
    }
    // The section table follows the optional header, whose size the COFF header gives. With the PE
    // header at 128, an optional header of 224 bytes and 3 sections, it starts at 376 and ends at
    // 496.
    uint64_t table = pe + 24 + optional;
    if (table + sections * 40 > size)
        return cut("its section table", table + sections * 40);
    for (uint64_t i = 0; i < sections; ++i) {
        const uint8_t* sh = b + table + i * 40;
        uint64_t raw = le(sh + 16, 4), at = le(sh + 20, 4);
        // A section without raw data, such as one for zeroed variables, takes no room in the file,
        // so its offset is ignored.
        if (raw != 0 && at + raw > size)
            return cut("section " + std::to_string(i + 1) + " of its section table", at + raw);
    }
    return true;
}

} // namespace

bool checkLibraryBytes(const uint8_t* bytes, size_t size, LibraryFormat& format,
                       std::string& error) {
    // Set before any return, so the caller can read the format whatever the outcome.
    format = LibraryFormat::other;
    // The literal is split because E and F are hex digits: written in one piece, the escape would
    // swallow them.
    if (size >= 4 && std::memcmp(bytes,
                                 "\x7F"
                                 "ELF",
                                 4) == 0) {
        format = LibraryFormat::elf;
        return checkElf(bytes, size, error);
    }
    if (size >= 2 && bytes[0] == 'M' && bytes[1] == 'Z') {
        format = LibraryFormat::pe;
        return checkPe(bytes, size, error);
    }
    // Passing here means only that the signature is neither of the two; the loader gives the
    // verdict on such a file.
    return true;
}

bool checkGaugeTree(const LoadedImage& image, const GaugeHeader& gauge, std::string& error) {
    return TreeWalk(image, gauge, error).walk();
}

// The block must fit into a single range. Comparing size with end - a avoids the overflow that a +
// size could have, and the tests before it keep the subtraction from going negative. In a range
// from 0x1000 to 0x2000, 4 bytes at 0x1FFC fit and 8 do not.
bool LoadedImage::holds(const void* address, size_t size) const {
    auto a = reinterpret_cast<uintptr_t>(address);
    for (const auto& [begin, end] : ranges_)
        if (a >= begin && a <= end && size <= end - a)
            return true;
    return false;
}

bool LoadedImage::holdsString(const char* address) const {
    auto a = reinterpret_cast<uintptr_t>(address);
    // The search for the null stops at the end of the range, so an unterminated text is refused
    // without reading past the image.
    for (const auto& [begin, end] : ranges_)
        if (a >= begin && a < end)
            return std::memchr(address, '\0', end - a) != nullptr;
    return false;
}

#if defined(_WIN32)

LoadedImage LoadedImage::of(void* handle) {
    LoadedImage image;
    // A module handle on Windows is the address at which the image is mapped, so the headers can
    // be read from there. One range of SizeOfImage bytes covers the headers and all sections.
    auto base = reinterpret_cast<uintptr_t>(handle);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    image.add(base, base + nt->OptionalHeader.SizeOfImage);
    return image;
}

// PE exports carry no size. 0 stands for unknown, and checkModuleRecords then relies on the
// image's bounds alone.
size_t exportedSize(const void*) {
    return 0;
}

#else

LoadedImage LoadedImage::of(void* handle) {
    LoadedImage image;
    link_map* map = nullptr;
    // On failure the image stays without ranges. It then holds no address, and the record checks
    // refuse the module.
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return image;
    struct Search {
        ElfW(Addr) base;
        LoadedImage* image;
    } search{map->l_addr, &image};
    // Visits the loaded objects until the one with the same load address turns up; returning 1
    // ends the visit. The lambda captures nothing, as the C interface takes a plain function
    // pointer, so its state travels in Search.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_addr != s->base)
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& p = info->dlpi_phdr[i];
                // Each loadable segment becomes its own range, which leaves the gaps between them
                // outside. The size in memory is used because it includes zeroed data that has no
                // bytes in the file.
                if (p.p_type == PT_LOAD)
                    s->image->add(info->dlpi_addr + p.p_vaddr,
                                  info->dlpi_addr + p.p_vaddr + p.p_memsz);
            }
            return 1;
        },
        &search);
    return image;
}

// Takes the size from the symbol's ELF entry. A failed look-up gives 0, which the record checks
// treat as unknown.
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
    // The symbol's size is compared only when known, while the image test applies in both cases.
    // Both come before the first read of the record.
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
    // Either callback may be null. This has to pass before Module::load stores the Linkage, as the
    // destructor calls deinit.
    for (auto callback : {linkage->init, linkage->deinit})
        if (callback != nullptr && !image.holds(reinterpret_cast<const void*>(callback), 1))
            return wrong("its Linkage names a module callback at " + hex(addressOf(callback)) +
                         ", outside the module");
    size_t count = 0;
    for (GaugeHeader* const* entry = linkage->gauges;; ++entry, ++count) {
        // The subtraction can't wrap, because a known linkageSize was found above to be at least
        // the fixed part plus 4. With 4-byte pointers and 12 bytes after the fixed part, two
        // gauges and the null word fit, and a fourth word is refused.
        if (!image.holds(entry, sizeof *entry) ||
            (linkageSize != 0 && (count + 1) * sizeof *entry > linkageSize - linkageFixedSize))
            return wrong("its catalogue runs past the end of Linkage without a null word");
        if (*entry == nullptr)
            break;
        const GaugeHeader* g = *entry;
        std::string place = "catalogue entry " + std::to_string(count + 1);
        if (!image.holds(g, sizeof *g))
            return wrong(place + " points at " + hex(addressOf(g)) + ", outside the module");
        if ((reinterpret_cast<uintptr_t>(g) & 3) != 0)
            return wrong(place + " points at " + hex(addressOf(g)) + ", not on a 4-byte boundary");
        // Checked ahead of the tests below because their messages, and those of TreeWalk, print
        // the name.
        if (!image.holdsString(g->name))
            return wrong(place + " has no name inside the module");
        // The order matters: the first word is read only after its address is found to be inside
        // the image and aligned. A gauge with an empty root list is refused.
        if (!image.holds(g->rootList, sizeof *g->rootList) ||
            (reinterpret_cast<uintptr_t>(g->rootList) & 3) != 0 || g->rootList[0] == nullptr)
            return wrong(place + " (" + g->name + ") has no root element inside the module");
        if (g->service != nullptr && !image.holds(reinterpret_cast<const void*>(g->service), 1))
            return wrong(place + " (" + g->name + ") has a service callback outside the module");
        std::string why;
        // Each gauge gets its own walk, so overlaps are looked for within one gauge and not
        // between two.
        if (!checkGaugeTree(image, *g, why))
            return wrong(place + ": " + why);
    }
    // A null word in first place ends the loop with a count of 0: a module has to offer at least
    // one gauge.
    if (count == 0)
        return wrong("its catalogue is empty");
    return true;
}

} // namespace host
