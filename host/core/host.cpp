/*
 * Loads a gauge module from a shared library and runs its gauges against a simulated set of
 * values. Module checks the file, maps it and gives it a table of host services; a Placement then
 * holds one gauge's definitions, flattens its element tree and drives it through install,
 * pre-update, element update, mouse input and kill. The module's calls back into the host carry no
 * context, so they find their Sim through one file-wide pointer that is set around each call into
 * the module. That pointer has no lock, so calls into modules must stay on one thread. Panel runs
 * several placements in step on one Sim.
 */
#include "host/core/host.h"

#include "host/core/module_check.h"
#include "host/core/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#if defined(_WIN32)
#include <windows.h>

#include "host/core/win32_library.h"
#else
#include <dlfcn.h>

#include "platform/embedded_resources.h"
#endif

#include "model/tokens.h"

namespace host {

namespace {

// The module's callbacks reach the host through free functions; they act on the simulator of
// the placement that is calling into the module.
Sim* activeSim = nullptr;

// Fills the module's variable in place from the current simulator, and notes the token when
// lookups are being recorded. With no simulator active the variable keeps what it held, and the
// result is still 1.
int32_t KESTOVAR_CALL serviceLookupVar(SimVar* var) {
    if (activeSim != nullptr) {
        activeSim->deliver(*var);
        if (activeSim->recordLookups)
            activeSim->lookups.insert(var->token);
    }
    return 1;
}

int32_t KESTOVAR_CALL serviceTriggerKeyEvent(int32_t id, int32_t value) {
    if (activeSim != nullptr)
        activeSim->sendKeyEvent(id, value);
    return 1;
}

int32_t KESTOVAR_CALL serviceToggleWindow(int32_t windowId) {
    if (activeSim != nullptr)
        activeSim->toggleWindow(windowId);
    return 1;
}

// Room beyond the last entry the module uses; every other entry stays null.
struct ServiceTable {
    HostServices services;
    void* tail[24];
};

ServiceTable serviceTable = [] {
    ServiceTable table;
    // Clears the services and the tail together, so the three assignments must come after it.
    std::memset(&table, 0, sizeof table);
    table.services.toggleWindow = serviceToggleWindow;
    table.services.triggerKeyEvent = serviceTriggerKeyEvent;
    table.services.lookupVar = serviceLookupVar;
    return table;
}();

// Makes a simulator current for one scope and puts the earlier one back at its end. Restoring the
// previous pointer, not null, matters when calls nest: a listener that hears a key event in the
// middle of a callback may drive another placement, and the outer callback must find its own
// simulator again afterwards.
struct ActiveSim {
    explicit ActiveSim(Sim& sim) : previous(activeSim) { activeSim = &sim; }
    ~ActiveSim() { activeSim = previous; }
    Sim* previous;
};

// Text buffers are larger than any element's character count needs.
constexpr size_t textBufferSize = 64;

// Every service and element callback is called here: a profiler counts the module's own work
// by these two, less the host services that it calls back.
[[gnu::noinline]] void callService(GaugeHeader* header, int32_t code, uint32_t extra) {
    header->service(header, code, extra);
}
[[gnu::noinline]] double callElement(ElementCallback callback, ElementHeader* element) {
    return callback(element);
}

} // namespace

// ---- Module ----

namespace {

// The file is read and its headers checked before the loader maps it: the loader trusts a
// file's headers, and one cut short can kill it (SIGBUS) instead of failing.
bool checkLibraryFile(const std::string& path, std::string& error) {
    std::string bytes;
    if (!readRegularFile(path, maxModuleFileBytes, bytes, error)) {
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
    // Each build refuses the other platform's format by name, as the system loader's own message
    // would not tell the user which host to run.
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
    return true;
}

} // namespace

// Returns null with the reason in error, or a module whose two exported records have been checked
// and whose services pointer is set. The order is fixed: file check, mapping, export lookup,
// record check, and only then the use of either record.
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
    // Stored at once, so that every later early return unloads the library through the destructor.
    module->handle_ = handle;
    auto* importTable = reinterpret_cast<ImportTableRecord*>(GetProcAddress(handle, "ImportTable"));
    auto* linkage = reinterpret_cast<LinkageRecord*>(GetProcAddress(handle, "Linkage"));
#else
    // A bare file name means the file, not a search of the library path.
    std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW resolves every function at load, so a missing one is reported here and does not end
    // the process at its first call. RTLD_LOCAL keeps the module's symbols from being used to
    // resolve other libraries.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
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
    // One table serves all modules, since the callbacks find their simulator through activeSim.
    // The pointer must be in place before any gauge's service or element callback runs.
    module->importTable_->services = &serviceTable.services;
    return module;
}

Module::~Module() {
    if (handle_ == nullptr)
        return;
    // The module's deinit lives in the library, so it has to run before the library is unmapped.
    if (linkage_ != nullptr && linkage_->deinit != nullptr)
        linkage_->deinit();
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
}

// Walks the module's null-terminated list. The headers belong to the mapped library, so the
// pointers die with this Module.
std::vector<GaugeHeader*> Module::catalogue() const {
    std::vector<GaugeHeader*> gauges;
    for (GaugeHeader* const* g = linkage_->gauges; *g != nullptr; ++g)
        gauges.push_back(*g);
    return gauges;
}

// The match is exact, including case, and the first gauge in catalogue order wins. Entries without
// a name are skipped.
GaugeHeader* Module::find(const std::string& name) const {
    for (GaugeHeader* g : catalogue())
        if (g->name != nullptr && name == g->name)
            return g;
    return nullptr;
}

// Keeps the low 32 bits of the library handle, so in a 64-bit process it identifies the module but
// can't be turned back into a handle. Placement::install passes it as the extra argument.
uint32_t Module::instanceWord() const {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle_));
}

// Returns a copy of the resource's bytes, which outlives the module, or an empty vector when there
// is no such resource.
std::vector<uint8_t> Module::resource(const std::string& type, int32_t id) const {
#if defined(_WIN32)
    HMODULE h = static_cast<HMODULE>(handle_);
    // Windows files bitmaps under a predefined numeric type, so the string "BITMAP" would look for
    // a custom type of that name and miss them.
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
    // The table ends at a row with a null type. A module that does not export it gives a null
    // pointer, which the loop treats as an empty table.
    const auto* table =
        static_cast<const EmbeddedResource*>(dlsym(handle_, embeddedResourcesSymbol));
    for (; table != nullptr && table->type != nullptr; ++table)
        if (table->id == id && type == table->type)
            return std::vector<uint8_t>(table->data, table->data + table->size);
    return {};
#endif
}

// ---- Sim ----

static_assert(std::ranges::all_of(tokenTable,
                                  [](const TokenRow& row) {
                                      return row.id >= 0 && row.id < Sim::directTokens;
                                  }),
              "every token the module reads has a flat slot");

// Marks which tokens hold whole numbers, which decides how deliver writes them. The assertion
// above keeps row.id within the flat slots.
Sim::Sim() {
    for (const TokenRow& row : tokenTable)
        slots_[row.id].integer = row.type == valueInteger;
}

// Tokens in the direct range are read from the flat array and the rest from a map, where one that
// was not set reads as 0.
double Sim::get(int32_t token) const {
    if (direct(token))
        return slots_[token].value;
    auto found = otherValues_.find(token);
    return found == otherValues_.end() ? 0.0 : found->second;
}

int32_t Sim::getWord(int32_t token) const {
    // The store holds doubles; out-of-range or non-finite values saturate rather than overflow
    // the conversion.
    double value = get(token);
    // NaN and both infinities give 0. Finite values clamp at the ends and otherwise truncate
    // toward zero: 3e9 becomes 2147483647 and -2.7 becomes -2.
    if (!std::isfinite(value))
        return 0;
    return value >= 2147483647.0    ? INT32_MAX
           : value <= -2147483648.0 ? INT32_MIN
                                    : static_cast<int32_t>(value);
}

// Writes a token's current value into the module's variable, in the form the module reads it.
// Token 0 means that no variable is attached, and the variable is left alone.
void Sim::deliver(SimVar& var) const {
    if (var.token == 0)
        return;
    if (isIntegerToken(var.token)) {
        // Only the first four bytes change; the rest stay as the module set them.
        int32_t i = getWord(var.token);
        std::memcpy(&var.value, &i, sizeof i);
    } else {
        var.value = get(var.token);
    }
}

// The event is logged before anyone hears it, so a listener already finds it in keyEvents.
// Listeners get the local copy, which stays valid if one of them sends another event and the log
// reallocates. The size is read anew at each step, so a listener added meanwhile hears this event
// too.
void Sim::sendKeyEvent(int32_t id, int32_t value) {
    const KeyEvent event{id, value};
    keyEvents.push_back(event);
    // By index: a listener may add another as it hears.
    for (size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i]->keyEvent(*this, event);
}

void Sim::toggleWindow(int32_t windowId) {
    windowCalls.push_back(windowId);
    for (size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i]->windowCall(*this, windowId);
}

// ---- helpers ----

std::vector<int32_t> elementTokens(const ElementHeader& element) {
    // Collects the element's source variables in their declared order, then keeps the tokens that
    // are set. Repeats are kept, and kinds without sources give an empty list. The casts rely on
    // each element struct beginning with its ElementHeader.
    std::vector<const SimVar*> vars;
    switch (element.kind) {
    case kindNeedle: vars = {&reinterpret_cast<const Needle&>(element).source}; break;
    case kindTextString: {
        const auto& t = reinterpret_cast<const TextString&>(element);
        vars = {&t.source[0], &t.source[1], &t.source[2]};
        break;
    }
    case kindSlider: {
        const auto& s = reinterpret_cast<const Slider&>(element);
        vars = {&s.xSource, &s.ySource};
        break;
    }
    case kindIcon: vars = {&reinterpret_cast<const Icon&>(element).source}; break;
    case kindMovingImage: {
        const auto& m = reinterpret_cast<const MovingImage&>(element);
        vars = {&m.xSource, &m.ySource};
        break;
    }
    case kindSprite: {
        const auto& s = reinterpret_cast<const Sprite&>(element);
        vars = {&s.xSource, &s.ySource, &s.angleSource};
        break;
    }
    default: break;
    }
    std::vector<int32_t> tokens;
    for (const SimVar* v : vars)
        if (v->token != 0)
            tokens.push_back(v->token);
    return tokens;
}

// The size of the whole struct behind a header, which copyDefinitions needs to copy more than the
// common part. A new kind needs a case here as well as in elementTokens and updateElement.
size_t elementSize(int32_t kind) {
    switch (kind) {
    case kindStaticImage: return sizeof(StaticImage);
    case kindNeedle: return sizeof(Needle);
    case kindTextString: return sizeof(TextString);
    case kindSlider: return sizeof(Slider);
    case kindIcon: return sizeof(Icon);
    case kindMovingImage: return sizeof(MovingImage);
    case kindSprite: return sizeof(Sprite);
    default: return 0;
    }
}

const char* kindName(int32_t kind) {
    // Indexed by kind, so the order must follow the values of the kind constants, with kindSprite
    // last.
    static const char* const names[] = {"StaticImage", "Needle",      "TextString", "Slider",
                                        "Icon",        "MovingImage", "Sprite"};
    return kind >= 0 && kind <= kindSprite ? names[kind] : "unknown";
}

// Angle of a point about a centre, in degrees clockwise from straight up, from 0 to below 360.
// Image y grows downward, hence cy - y, and the swapped atan2 arguments put zero at the top. About
// (50, 50), the point (90, 50) gives 90, while (10, 50) gives -90, which becomes 270.
double bearing(double cx, double cy, double x, double y) {
    constexpr double degreesPerRadian = 57.29577951308232;
    double degrees = std::atan2(x - cx, cy - y) * degreesPerRadian;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// Turns a value into a needle angle by linear interpolation between table rows. With rows 0 at 30
// degrees and 100 at 130 degrees, 50 gives 80, and 120 runs on along the segment to 150. If the
// row for 100 is doubled, 120 rests at 130. An empty table returns the value itself, and a single
// row or a non-finite value gives the first row's angle.
double tableAngle(const NonlinearityRow* rows, int32_t count, double value) {
    if (count <= 0)
        return value;
    if (count == 1 || !std::isfinite(value))
        return rows[0].hostAngle;
    // Between two rows, and beyond the end rows along the end segment: a pair of rows on one
    // point at an end is a stop, where the needle rests for every value beyond it.
    auto along = [value](const NonlinearityRow& from, const NonlinearityRow& to) {
        double span = to.value - from.value;
        // A doubled row has no slope, and this avoids the division by zero.
        if (span == 0)
            return to.hostAngle;
        return from.hostAngle + (value - from.value) / span * (to.hostAngle - from.hostAngle);
    };
    // Tables may run upward or downward in value; the two end rows decide which, and the
    // comparison below is turned to suit.
    bool increasing = rows[count - 1].value >= rows[0].value;
    auto before = [&](double a, double b) { return increasing ? a <= b : a >= b; };
    // A stop at the start must rest on the first row's angle, but along would return the second
    // row's for a zero span, so that case is handled apart.
    if (before(value, rows[0].value))
        return rows[0].value == rows[1].value ? rows[0].hostAngle : along(rows[0], rows[1]);
    for (int32_t i = 1; i < count; ++i)
        if (before(value, rows[i].value))
            return along(rows[i - 1], rows[i]);
    return along(rows[count - 2], rows[count - 1]);
}

// Writes each row's angle about the needle's centre, in degrees clockwise from straight up.
// Every dial of the format runs clockwise in table order, so each row is unwrapped to lie
// clockwise of the row before, by less than a full turn.
static void writeRowAngles(Needle& needle) {
    double previous = 0;
    for (int32_t i = 0; i < needle.tableRows; ++i) {
        NonlinearityRow& row = needle.table[i];
        double a = bearing(needle.h.x, needle.h.y, row.x, row.y);
        // Unwrapping keeps interpolation from going the long way back. Bearings 350 and then 10
        // are stored as 350 and 370, so the midpoint is 360, straight up, and not 180. Over a dial
        // of several turns the angles keep growing past 360.
        if (i > 0) {
            while (a < previous)
                a += 360.0;
            while (a - previous >= 360.0)
                a -= 360.0;
        }
        row.hostAngle = a;
        previous = a;
    }
}

// ---- Placement ----

Placement::Placement(Module& module, Sim& sim, GaugeHeader& gauge, std::string parameters,
                     Definitions definitions)
    : module_(module), sim_(sim), parameters_(std::move(parameters)) {
    // Without a copy, the text buffers and row angles set below are written into the module's own
    // definitions, which every other such placement of the gauge shares.
    if (definitions == Definitions::copy)
        copyDefinitions(gauge);
    else
        header_ = &gauge;
    // Must come first, since the two steps after it walk order_.
    buildOrder();
    attachTextBuffers();
    for (ElementHeader* e : order_)
        if (e->kind == kindNeedle && reinterpret_cast<Needle*>(e)->table != nullptr)
            writeRowAngles(*reinterpret_cast<Needle*>(e));
}

// Sends the kill service if the gauge is still installed, while the header, parameters and buffers
// it may use still exist.
Placement::~Placement() {
    if (installed_)
        kill();
}

// Clones the gauge's header, elements, failure lists, needle tables and mouse table into storage_,
// so that what one placement changes in them does not show in another. Pointers not replaced here,
// such as callbacks, still lead into the module, so the copy can't outlive it.
void Placement::copyDefinitions(GaugeHeader& gauge) {
    auto allocate = [this](size_t bytes) {
        // Allocates whole 8-byte words, zeroed, to align the structs: 20 bytes take 3 words. Each
        // block is its own allocation, so its address holds while storage_ grows.
        storage_.emplace_back(new uint64_t[(bytes + 7) / 8]());
        return reinterpret_cast<void*>(storage_.back().get());
    };
    // Maps each original block to its copy, so a block reached by two pointers is copied once and
    // stays shared within the placement.
    std::unordered_map<const void*, void*> copies;
    auto copyBlock = [&](const void* original, size_t bytes) {
        auto found = copies.find(original);
        if (found != copies.end())
            return found->second;
        void* copy = allocate(bytes);
        std::memcpy(copy, original, bytes);
        copies[original] = copy;
        return copy;
    };

    header_ = static_cast<GaugeHeader*>(copyBlock(&gauge, sizeof(GaugeHeader)));

    std::function<ElementHeader*(ElementHeader*)> copyElement = [&](ElementHeader* e) {
        auto* copy = static_cast<ElementHeader*>(copyBlock(e, elementSize(e->kind)));
        // The element's link back to its gauge must lead to the copied header, or a callback would
        // reach the module's original. This is why the header is copied first.
        if (copy->gauge == &gauge)
            copy->gauge = header_;
        if (e->failures != nullptr) {
            // Counting from 1 includes the closing record with key 0: keys 5, 9, 0 give 3 records,
            // and the copy keeps its end mark.
            size_t n = 1;
            while (e->failures[n - 1].key != 0)
                ++n;
            copy->failures =
                static_cast<FailureRecord*>(copyBlock(e->failures, n * sizeof(FailureRecord)));
        }
        if (e->kind == kindNeedle) {
            auto* needle = reinterpret_cast<Needle*>(copy);
            // The copied needle still points at the module's table. It needs its own, because
            // writeRowAngles stores an angle in every row.
            if (needle->table != nullptr && needle->tableRows > 0)
                needle->table = static_cast<NonlinearityRow*>(
                    copyBlock(needle->table, needle->tableRows * sizeof(NonlinearityRow)));
        }
        if (e->children != nullptr) {
            size_t n = 0;
            while (e->children[n] != nullptr)
                ++n;
            // Child lists are built afresh, not copied as blocks, because each entry must point to
            // a copied element. The extra slot holds the closing null.
            auto** list = static_cast<ElementHeader**>(allocate((n + 1) * sizeof(void*)));
            for (size_t i = 0; i < n; ++i)
                list[i] = copyElement(e->children[i]);
            list[n] = nullptr;
            copy->children = list;
        }
        return copy;
    };

    size_t roots = 0;
    while (gauge.rootList[roots] != nullptr)
        ++roots;
    auto** rootList = static_cast<ElementHeader**>(allocate((roots + 1) * sizeof(void*)));
    for (size_t i = 0; i < roots; ++i)
        rootList[i] = copyElement(gauge.rootList[i]);
    rootList[roots] = nullptr;
    header_->rootList = rootList;

    if (gauge.mouseTable != nullptr) {
        size_t n = 1;
        while (gauge.mouseTable[n - 1].kind != mouseEnd)
            ++n;
        header_->mouseTable =
            static_cast<MouseArea*>(copyBlock(gauge.mouseTable, n * sizeof(MouseArea)));
    }
}

// Flattens the tree depth first: a parent comes before its children, and siblings keep their list
// order. views_ is sized to match, so views_[i] always describes order_[i].
void Placement::buildOrder() {
    std::function<void(ElementHeader*)> visit = [&](ElementHeader* e) {
        order_.push_back(e);
        if (e->children != nullptr)
            for (ElementHeader** c = e->children; *c != nullptr; ++c)
                visit(*c);
    };
    for (ElementHeader** r = header_->rootList; r != nullptr && *r != nullptr; ++r)
        visit(*r);
    views_.resize(order_.size());
}

void Placement::attachTextBuffers() {
    for (ElementHeader* e : order_) {
        if (e->kind != kindTextString)
            continue;
        // Every text element gets a zeroed buffer of its own, so its text is empty until something
        // is written. The characters are allocated separately, so the pointer given to the element
        // holds while textBuffers_ grows.
        textBuffers_.emplace_back(new char[textBufferSize]());
        reinterpret_cast<TextString*>(e)->buffer = textBuffers_.back().get();
    }
}

void Placement::service(int32_t code, uint32_t extra) {
    if (header_->service == nullptr)
        return;
    ActiveSim active(sim_);
    callService(header_, code, extra);
}

// Must run before the gauge is updated. The gauge keeps a raw pointer into parameters_, so that
// string must not be reassigned or resized while the gauge may read it.
void Placement::install() {
    // Writable: a gauge may shorten its own text (the registration plate cuts its font option).
    header_->parameters = parameters_.data();
    service(serviceInstall, module_.instanceWord());
    installed_ = true;
}

void Placement::preUpdate() {
    service(servicePreUpdate);
}

void Placement::kill() {
    service(serviceKill);
    // Cleared so that the destructor does not send the kill service a second time.
    installed_ = false;
}

void Placement::updateElements() {
    ActiveSim active(sim_);
    for (size_t i = 0; i < order_.size(); ++i)
        updateElement(i);
}

// Refreshes one element's sources from the simulator, runs its callbacks and records the outcome
// in its view. Sources are filled before any callback of the element runs, so a callback for one
// axis also sees the current value of the others.
void Placement::updateElement(size_t index) {
    ElementHeader* e = order_[index];
    ElementView& view = views_[index];
    view.element = e;
    view.kind = e->kind;
    auto fill = [&](SimVar& var) { sim_.deliver(var); };
    // A token's value as the element shows it where there is no callback.
    auto valueOf = [&](const SimVar& var) -> double {
        if (var.token == 0)
            return 0.0;
        if (sim_.isIntegerToken(var.token)) {
            int32_t i;
            // For an integer token deliver wrote only these four bytes, so reading the whole
            // double would give a meaningless number.
            std::memcpy(&i, &var.value, sizeof i);
            return i;
        }
        return var.value;
    };
    // A callback's result replaces the source value; without a callback the source is shown as it
    // is.
    auto axis = [&](SimVar& var, ElementCallback callback) {
        return callback != nullptr ? callElement(callback, e) : valueOf(var);
    };
    switch (e->kind) {
    case kindNeedle: {
        auto& n = *reinterpret_cast<Needle*>(e);
        fill(n.source);
        view.value = axis(n.source, n.callback);
        // Without a table the value is taken as the angle itself.
        view.angle = n.table != nullptr ? tableAngle(n.table, n.tableRows, view.value) : view.value;
        break;
    }
    case kindTextString: {
        auto& t = *reinterpret_cast<TextString*>(e);
        for (SimVar& var : t.source)
            fill(var);
        view.value = t.callback != nullptr ? callElement(t.callback, e) : valueOf(t.source[0]);
        // Read after the callback, so text it has just written shows in this frame. The length is
        // bounded by the buffer, in case no terminator is found.
        view.text.assign(t.buffer, strnlen(t.buffer, textBufferSize));
        break;
    }
    case kindSlider: {
        auto& s = *reinterpret_cast<Slider*>(e);
        fill(s.xSource);
        fill(s.ySource);
        view.values[0] = axis(s.xSource, s.xCallback);
        view.values[1] = axis(s.ySource, s.yCallback);
        break;
    }
    case kindIcon: {
        auto& c = *reinterpret_cast<Icon*>(e);
        fill(c.source);
        view.value = axis(c.source, c.callback);
        break;
    }
    case kindMovingImage: {
        auto& m = *reinterpret_cast<MovingImage*>(e);
        fill(m.xSource);
        fill(m.ySource);
        view.values[0] = axis(m.xSource, m.xCallback);
        view.values[1] = axis(m.ySource, m.yCallback);
        break;
    }
    case kindSprite: {
        auto& s = *reinterpret_cast<Sprite*>(e);
        fill(s.xSource);
        fill(s.ySource);
        fill(s.angleSource);
        view.values[0] = axis(s.xSource, s.xCallback);
        view.values[1] = axis(s.ySource, s.yCallback);
        view.values[2] = axis(s.angleSource, s.angleCallback);
        break;
    }
    default: break;
    }
    // Flags are read back after the callbacks, which may change them.
    view.hidden = (e->imageFlags & imageHidden) != 0;
    view.lit = (e->imageFlags & imageLit) != 0;
}

// The right and bottom edges are outside: a box at x 10 with width 5 covers 10 to 14, so adjoining
// boxes don't both claim a pixel.
static bool inside(const MouseBox& b, int32_t x, int32_t y) {
    return x >= b.x && y >= b.y && x < b.x + b.width && y < b.y + b.height;
}

// Flattens the nested mouse table into its child areas with absolute boxes. A stack holds the open
// parents: a child at (5, 5) inside a parent at (100, 50) lands at (105, 55). Each area takes a
// copy of the stack, since the stack changes as the walk goes on. An end mark with no open parent
// is ignored.
std::vector<PlacedArea> mouseAreas(const MouseArea* table) {
    // Each box is relative to its enclosing parent's.
    std::vector<PlacedArea> areas;
    std::vector<MouseBox> parents;
    for (const MouseArea* a = table; a != nullptr && a->kind != mouseEnd; ++a) {
        int32_t originX = parents.empty() ? 0 : parents.back().x;
        int32_t originY = parents.empty() ? 0 : parents.back().y;
        MouseBox box{originX + a->box.x, originY + a->box.y, a->box.width, a->box.height};
        if (a->kind == mouseParentBegin)
            parents.push_back(box);
        else if (a->kind == mouseParentEnd && !parents.empty())
            parents.pop_back();
        else if (a->kind == mouseChild)
            areas.push_back({a, box, parents});
    }
    return areas;
}

// The first area in table order that holds the point wins, so where boxes overlap the earlier one
// takes the click. A parent clips its children only if its box has both width and height;
// otherwise it just shifts them. The absolute box is written only on a hit.
const MouseArea* Placement::areaAt(int32_t x, int32_t y, MouseBox* absolute) const {
    for (const PlacedArea& p : mouseAreas(header_->mouseTable)) {
        bool inParents = std::all_of(p.parents.begin(), p.parents.end(), [&](const MouseBox& b) {
            return b.width == 0 || b.height == 0 || inside(b, x, y);
        });
        if (inParents && inside(p.box, x, y)) {
            if (absolute != nullptr)
                *absolute = p.box;
            return p.area;
        }
    }
    return nullptr;
}

bool Placement::mouse(int32_t x, int32_t y, uint32_t flags) {
    MouseBox box{};
    const MouseArea* area = areaAt(x, y, &box);
    return deliverMouse(area, box, x, y, flags);
}

// The area is chosen by where the drag began, and the callback gets the point it has reached. That
// point may lie outside the box: with a box at (100, 50), dragging to (95, 60) delivers (-5, 10).
bool Placement::drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, uint32_t flags) {
    MouseBox box{};
    const MouseArea* area = areaAt(fromX, fromY, &box);
    return deliverMouse(area, box, toX, toY, flags);
}

// Returns whether the area acted on the event: it must accept at least one of the flags and have a
// key event or a callback. A key event takes precedence, and then the callback is not run. It goes
// straight to sim_, so only the callback needs the simulator made current.
bool Placement::deliverMouse(const MouseArea* area, const MouseBox& box, int32_t x, int32_t y,
                             uint32_t flags) {
    if (area == nullptr || (area->flags & flags) == 0)
        return false;
    if (area->keyEvent != 0) {
        sim_.sendKeyEvent(area->keyEvent, 0);
        return true;
    }
    if (area->action.callback == nullptr)
        return false;
    MousePoint point{x - box.x, y - box.y, header_, const_cast<MouseArea*>(area)};
    ActiveSim active(sim_);
    area->action.callback(&point, flags);
    return true;
}

bool rootBitmapSize(const Module& module, const Placement& placement, int& width, int& height) {
    if (placement.elements().empty())
        return false;
    // The DIB's header is enough: no need to decode the pixels.
    std::vector<uint8_t> dib = module.resource("BITMAP", placement.elements()[0]->bitmapId);
    if (dib.size() < 12)
        return false;
    auto word = [&](size_t at) {
        // Puts the little-endian bytes together one by one, so neither alignment nor the host's
        // byte order matters.
        return static_cast<int32_t>(uint32_t(dib[at]) | uint32_t(dib[at + 1]) << 8 |
                                    uint32_t(dib[at + 2]) << 16 | uint32_t(dib[at + 3]) << 24);
    };
    width = word(4);
    height = std::abs(word(8)); // negative for a top-down bitmap
    return width > 0 && height > 0;
}

// ---- Panel ----

Placement& Panel::place(const std::string& name, const std::string& parameters,
                        Placement::Definitions definitions) {
    GaugeHeader* gauge = module_.find(name);
    if (gauge == nullptr)
        throw std::runtime_error("unknown gauge " + name);
    // Held by pointer, so the returned reference stays valid as more gauges are placed.
    placements_.push_back(
        std::make_unique<Placement>(module_, sim_, *gauge, parameters, definitions));
    return *placements_.back();
}

// Skips gauges already installed, so it can be called again after more are placed.
void Panel::installAll() {
    for (auto& p : placements_)
        if (!p->installed())
            p->install();
}

// All pre-updates finish before any element is read, so a change that one gauge makes to the
// simulator there reaches every gauge's elements in the same frame, whatever the order of
// placement.
void Panel::frame() {
    for (auto& p : placements_)
        p->preUpdate();
    for (auto& p : placements_)
        p->updateElements();
}

void Panel::killAll() {
    for (auto& p : placements_)
        if (p->installed())
            p->kill();
}

} // namespace host
