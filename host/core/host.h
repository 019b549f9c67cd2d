// The reference host's core: loads a gauge module, plays the host's side of the format
// (variables, key events, windows, frames, mouse) and reports what every element shows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/core/element_kinds.h"
#include "model/records.h"

namespace host {

struct KeyEvent {
    int32_t id;
    int32_t value;
    bool operator==(const KeyEvent&) const = default;
};

// A loaded module: the library, its two exported records and its catalogue.
class Module {
  public:
    // Loads the library and fills the service table address into its ImportTable. On failure
    // returns null and says why in error.
    static std::unique_ptr<Module> load(const std::string& path, std::string& error);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    LinkageRecord& linkage() const { return *linkage_; }
    ImportTableRecord& importTable() const { return *importTable_; }
    std::vector<GaugeHeader*> catalogue() const;
    GaugeHeader* find(const std::string& name) const;
    // The handle the install call passes as its extra word.
    uint32_t instanceWord() const;
    void* handle() const { return handle_; }
    // A resource of the module (type "BITMAP" or "WAVE") by numeric id; empty if absent.
    std::vector<uint8_t> resource(const std::string& type, int32_t id) const;

  private:
    Module() = default;
    void* handle_ = nullptr;
    ImportTableRecord* importTable_ = nullptr;
    LinkageRecord* linkage_ = nullptr;
};

class Sim;

// One who hears what the module sends through a simulator (the cockpit, our model, a test):
// from when it is added to the simulator until it is removed, after those added before it.
class SimListener {
  public:
    virtual void keyEvent(Sim&, const KeyEvent&) {}
    virtual void windowCall(Sim&, int32_t /*windowId*/) {}

  protected:
    ~SimListener() = default;
};

// The simulator's side: a store of doubles by token id, and what the module sent.
class Sim {
  public:
    Sim();
    // Its listeners point back at it: a simulator is neither copied nor moved.
    Sim(const Sim&) = delete;
    Sim& operator=(const Sim&) = delete;
    void set(int32_t token, double value) {
        if (direct(token))
            slots_[token].value = value;
        else
            otherValues_[token] = value;
    }
    double get(int32_t token) const;
    // Integer tokens are delivered as a 32-bit integer in the first four bytes of the value.
    bool isIntegerToken(int32_t token) const { return direct(token) && slots_[token].integer; }
    // The 32-bit word an integer token delivers for the value stored.
    int32_t getWord(int32_t token) const;
    // Fills a SimVar's value as the host's look-up does.
    void deliver(SimVar& var) const;

    void sendKeyEvent(int32_t id, int32_t value);
    void toggleWindow(int32_t windowId);

    std::vector<KeyEvent> keyEvents;
    std::vector<int32_t> windowCalls;
    // With recordLookups set, the tokens the module's callbacks look up themselves.
    bool recordLookups = false;
    std::set<int32_t> lookups;
    // Who answers a key event or window call: the cockpit (over our model), a test. Only the
    // one who added a listener removes it.
    void addListener(SimListener& listener) { listeners_.push_back(&listener); }
    void removeListener(SimListener& listener) { std::erase(listeners_, &listener); }

    // Every token id of the format lies below this: those are held in one flat slot each, so
    // that filling a variable costs an index. Other ids (a test's, the command line's) are kept
    // apart and are never integer tokens.
    static constexpr int32_t directTokens = 1024;

  private:
    struct Slot {
        double value = 0;
        bool integer = false;
    };
    static bool direct(int32_t token) { return token >= 0 && token < directTokens; }
    std::vector<Slot> slots_ = std::vector<Slot>(directTokens);
    std::map<int32_t, double> otherValues_;
    std::vector<SimListener*> listeners_;
};

// A listener to the key events, made of a function, hearing for as long as it lives.
class KeyEventListener final : public SimListener {
  public:
    using Heard = std::function<void(Sim&, const KeyEvent&)>;
    KeyEventListener(Sim& sim, Heard heard) : sim_(sim), heard_(std::move(heard)) {
        sim_.addListener(*this);
    }
    ~KeyEventListener() { sim_.removeListener(*this); }
    KeyEventListener(const KeyEventListener&) = delete;
    KeyEventListener& operator=(const KeyEventListener&) = delete;
    void keyEvent(Sim& sim, const KeyEvent& event) override { heard_(sim, event); }

  private:
    Sim& sim_;
    Heard heard_;
};

// What one element showed at its last update.
struct ElementView {
    ElementHeader* element = nullptr;
    int32_t kind = 0;
    double values[3] = {0, 0, 0}; // x and y (slider, moving image, sprite); angle (sprite)
    double value = 0;             // needle value or icon state
    double angle = 0;             // needle angle, degrees clockwise from straight up
    std::string text;             // text strings
    bool hidden = false;
    bool lit = false;
};

// A gauge placed on a panel: its own copy of the definition tree (or, on request, the module's
// own definitions), its parameter text, and its element views.
class Placement {
  public:
    enum class Definitions { copy, shared };
    Placement(Module& module, Sim& sim, GaugeHeader& gauge, std::string parameters,
              Definitions definitions = Definitions::copy);
    ~Placement();
    Placement(const Placement&) = delete;
    Placement& operator=(const Placement&) = delete;

    void install();
    void preUpdate();
    void updateElements();
    void kill();
    void service(int32_t code, uint32_t extra = 0);
    bool installed() const { return installed_; }

    GaugeHeader& header() const { return *header_; }
    // Elements in draw order: an element, then its child list in order.
    const std::vector<ElementHeader*>& elements() const { return order_; }
    template <class T> T& element(size_t index) const {
        return *reinterpret_cast<T*>(order_.at(index));
    }
    const ElementView& view(size_t index) const { return views_.at(index); }
    const std::vector<ElementView>& views() const { return views_; }

    // Routes one mouse event at gauge pixel (x, y) with the given flags. Returns true when an
    // area took it (a key-event area or a callback).
    bool mouse(int32_t x, int32_t y, uint32_t flags);
    bool click(int32_t x, int32_t y) { return mouse(x, y, mouseLeftClick); }
    bool rightClick(int32_t x, int32_t y) { return mouse(x, y, mouseRightClick); }
    // A held button keeps the area it went down in: the drag event at (toX, toY) goes to the
    // area under (fromX, fromY), relative to that area's box, even once the pointer has left it.
    bool drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
              uint32_t flags = mouseLeftDrag);
    // The child area at (x, y), with its box in gauge pixels; null if none.
    const MouseArea* areaAt(int32_t x, int32_t y, MouseBox* absolute = nullptr) const;

  private:
    void buildOrder();
    void copyDefinitions(GaugeHeader& gauge);
    void attachTextBuffers();
    void updateElement(size_t index);
    bool deliverMouse(const MouseArea* area, const MouseBox& box, int32_t x, int32_t y,
                      uint32_t flags);

    Module& module_;
    Sim& sim_;
    GaugeHeader* header_ = nullptr;
    std::string parameters_;
    bool installed_ = false;
    std::vector<ElementHeader*> order_;
    std::vector<ElementView> views_;
    std::vector<std::unique_ptr<uint64_t[]>> storage_;
    std::vector<std::unique_ptr<char[]>> textBuffers_;
};

// The gauge's size in pixels: its root bitmap's. False if the module lacks that bitmap.
bool rootBitmapSize(const Module& module, const Placement& placement, int& width, int& height);

// A set of placements over one module and one simulator: the frame loop.
class Panel {
  public:
    Panel(Module& module, Sim& sim) : module_(module), sim_(sim) {}
    // Places a gauge by name; throws std::runtime_error for an unknown name.
    Placement& place(const std::string& name, const std::string& parameters = "",
                     Placement::Definitions definitions = Placement::Definitions::copy);
    void installAll();
    // One frame: pre-update to every gauge, then every gauge's elements in draw order.
    void frame();
    void killAll();
    std::vector<std::unique_ptr<Placement>>& placements() { return placements_; }

  private:
    Module& module_;
    Sim& sim_;
    std::vector<std::unique_ptr<Placement>> placements_;
};

// A child area of a mouse table with its box in gauge pixels and the boxes of the parents it
// lies in (a parent of size 0 covers the gauge).
struct PlacedArea {
    const MouseArea* area;
    MouseBox box;
    std::vector<MouseBox> parents;
};
// Every child area of the table, in table order: the order the host hit-tests them in.
std::vector<PlacedArea> mouseAreas(const MouseArea* table);

// Degrees clockwise from straight up, from (cx, cy) towards (x, y).
double bearing(double cx, double cy, double x, double y);
// The needle's angle for a value, from the row angles the host wrote into the table.
double tableAngle(const NonlinearityRow* rows, int32_t count, double value);

} // namespace host
