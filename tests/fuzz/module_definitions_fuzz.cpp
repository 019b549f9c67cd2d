// The host's checks of a library it is handed, over damaged ones: a gauge's definition tree laid
// out in an image of its own and patched anywhere (words, and pointers into the image), and the
// module file's headers patched and cut. The checks refuse with a reason or accept, and a tree
// they accept is placed, ordered and hit-tested without a fault.
//
// Input: one byte of mode; then for a tree a byte choosing the gauge, for a file a length; then
// patches of 7 bytes each: a flag byte (bit 0: the value is an offset into the image, made a
// pointer there), the patched word's offset, the value.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/core/definition_copy.h"
#include "host/core/host.h"
#include "host/core/module_check.h"
#include "tests/fuzz/harness.h"

namespace {

constexpr size_t imageBytes = 1 << 18;
alignas(8) uint8_t image[imageBytes];

// Lays a gauge of the built module out at the start of the image, every pointer of its tree
// made to point inside the image; callbacks and texts, which lie in the module, are left null.
// Returns the bytes used.
class Layout {
  public:
    size_t lay(const GaugeHeader& gauge) {
        used_ = 0;
        copies_.clear();
        auto place = [this](const void* original, size_t bytes) {
            return this->place(original, bytes);
        };
        GaugeHeader* header =
            host::copyDefinitionTree(gauge, place, [](ElementHeader& copy, GaugeHeader&) {
                copy.gauge = nullptr;
                host::forEachCallback(copy, [](ElementCallback& c, const char*) { c = nullptr; });
            });
        header->name = nullptr;
        header->service = nullptr;
        header->parameters = nullptr;
        for (MouseArea* a = header->mouseTable; a != nullptr; ++a) {
            a->action.callback = nullptr;
            if (a->kind == mouseEnd)
                break;
        }
        return used_;
    }

  private:
    void* place(const void* original, size_t bytes) {
        auto found = copies_.find(original);
        if (found != copies_.end())
            return found->second;
        size_t at = (used_ + 7) & ~size_t(7);
        if (at + bytes > imageBytes)
            fuzz::fail("the definitions target", "a gauge larger than the image");
        std::memcpy(image + at, original, bytes);
        used_ = at + bytes;
        return copies_[original] = image + at;
    }
    size_t used_ = 0;
    std::unordered_map<const void*, void*> copies_;
};

void patch(fuzz::Bytes& in, uint8_t* bytes, size_t size) {
    while (!in.empty() && size >= 4) {
        uint8_t flags = in.byte();
        size_t at = (in.u16() * 4u) % (size - 3);
        uint32_t value = in.u32();
        if (flags & 1)
            value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bytes + value % size));
        std::memcpy(bytes + at, &value, sizeof value);
    }
}

void tree(fuzz::Bytes& in) {
    static Layout layout;
    size_t used = layout.lay(fuzz::gaugeAt(in.byte()));
    patch(in, image, used);
    host::LoadedImage loaded;
    loaded.add(reinterpret_cast<uintptr_t>(image), reinterpret_cast<uintptr_t>(image + used));
    auto& header = *reinterpret_cast<GaugeHeader*>(image);
    header.name = "Fuzzed";
    std::string error;
    if (!loaded.holds(header.rootList, sizeof(void*)) ||
        (reinterpret_cast<uintptr_t>(header.rootList) & 3) != 0 || header.rootList[0] == nullptr)
        return; // the catalogue's own check refuses these
    if (!host::checkGaugeTree(loaded, header, error)) {
        if (error.rfind("gauge Fuzzed: ", 0) != 0)
            fuzz::fail("the definition tree check", "a refusal without the gauge: " + error);
        return;
    }
    // Accepted: placed as the host places it, its own copy and the image itself.
    host::Sim sim;
    for (auto definitions :
         {host::Placement::Definitions::copy, host::Placement::Definitions::shared}) {
        host::Placement placement(fuzz::module(), sim, header, "", definitions);
        if (placement.elements().size() > 4096)
            fuzz::fail("the definition tree check", "more elements accepted than it allows");
        for (const ElementHeader* e : placement.elements())
            host::elementTokens(*e);
        for (const host::PlacedArea& a : host::mouseAreas(placement.header().mouseTable))
            placement.areaAt(a.box.x, a.box.y);
    }
}

void file(fuzz::Bytes& in) {
    static const std::string start = [] {
        std::ifstream f(KESTOVAR_MODULE_PATH, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        return bytes.substr(0, 1 << 16);
    }();
    std::vector<uint8_t> bytes(start.begin(), start.end());
    size_t length = in.u16() | size_t(in.byte()) << 16;
    bytes.resize(std::min(bytes.size(), length));
    patch(in, bytes.data(), bytes.size());
    host::LibraryFormat format;
    std::string error;
    if (!host::checkLibraryBytes(bytes.data(), bytes.size(), format, error) && error.empty())
        fuzz::fail("the library file check", "a refusal without a reason");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in(data, size);
    if (in.byte() % 2 == 0)
        tree(in);
    else
        file(in);
    return 0;
}
