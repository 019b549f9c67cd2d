// A gauge placed: its copy of the definition tree, its install, frames and mouse.
#include "host/core/host.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "host/core/definition_copy.h"
#include "host/core/host_services.h"

namespace host {

namespace {

using services::ActiveSim;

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

// Writes each row's angle about the needle's centre, in degrees clockwise from straight up.
// Every dial of the format runs clockwise in table order, so each row is unwrapped to lie
// clockwise of the row before, by less than a full turn.
static void writeRowAngles(Needle& needle) {
    double previous = 0;
    for (int32_t i = 0; i < needle.tableRows; ++i) {
        NonlinearityRow& row = needle.table[i];
        double a = bearing(needle.h.x, needle.h.y, row.x, row.y);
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

Placement::Placement(Module& module, Sim& sim, GaugeHeader& gauge, std::string parameters,
                     Definitions definitions)
    : module_(module), sim_(sim), parameters_(std::move(parameters)) {
    if (definitions == Definitions::copy)
        copyDefinitions(gauge);
    else
        header_ = &gauge;
    buildOrder();
    attachTextBuffers();
    for (ElementHeader* e : order_)
        if (Needle* needle = elementAs<Needle>(e); needle != nullptr && needle->table != nullptr)
            writeRowAngles(*needle);
}

Placement::~Placement() {
    if (installed_)
        kill();
}

void Placement::copyDefinitions(GaugeHeader& gauge) {
    std::unordered_map<const void*, void*> copies;
    auto place = [&](const void* original, size_t bytes) {
        auto [at, fresh] = copies.try_emplace(original, nullptr);
        if (fresh) {
            storage_.emplace_back(new uint64_t[(bytes + 7) / 8]());
            at->second = storage_.back().get();
            std::memcpy(at->second, original, bytes);
        }
        return at->second;
    };
    // An element's owning gauge is the copy's header.
    header_ = copyDefinitionTree(gauge, place, [&](ElementHeader& copy, GaugeHeader& header) {
        if (copy.gauge == &gauge)
            copy.gauge = &header;
    });
}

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
        if (TextString* text = elementAs<TextString>(e); text != nullptr) {
            textBuffers_.emplace_back(new char[textBufferSize]());
            text->buffer = textBuffers_.back().get();
        }
    }
}

void Placement::service(int32_t code, uint32_t extra) {
    if (header_->service == nullptr)
        return;
    ActiveSim active(sim_);
    callService(header_, code, extra);
}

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
    installed_ = false;
}

void Placement::updateElements() {
    ActiveSim active(sim_);
    for (size_t i = 0; i < order_.size(); ++i)
        updateElement(i);
}

void Placement::updateElement(size_t index) {
    ElementHeader* e = order_[index];
    ElementView& view = views_[index];
    view.element = e;
    view.kind = e->kind;
    // A token's value as the element shows it where there is no callback.
    auto valueOf = [&](const SimVar& var) -> double {
        if (var.token == 0)
            return 0.0;
        if (sim_.isIntegerToken(var.token)) {
            int32_t i;
            std::memcpy(&i, &var.value, sizeof i);
            return i;
        }
        return var.value;
    };
    auto axis = [&](SimVar& var, ElementCallback callback) {
        return callback != nullptr ? callElement(callback, e) : valueOf(var);
    };
    // What each kind shows, from its own variables or callbacks.
    Overloaded show{
        [&](Needle& n) {
            view.value = axis(n.source, n.callback);
            view.angle =
                n.table != nullptr ? tableAngle(n.table, n.tableRows, view.value) : view.value;
        },
        [&](TextString& t) {
            view.value = axis(t.source[0], t.callback);
            view.text.assign(t.buffer, strnlen(t.buffer, textBufferSize));
        },
        [&](Slider& s) {
            view.values[0] = axis(s.xSource, s.xCallback);
            view.values[1] = axis(s.ySource, s.yCallback);
        },
        [&](Icon& c) { view.value = axis(c.source, c.callback); },
        [&](MovingImage& m) {
            view.values[0] = axis(m.xSource, m.xCallback);
            view.values[1] = axis(m.ySource, m.yCallback);
        },
        [&](Sprite& s) {
            view.values[0] = axis(s.xSource, s.xCallback);
            view.values[1] = axis(s.ySource, s.yCallback);
            view.values[2] = axis(s.angleSource, s.angleCallback);
        },
        [](StaticImage&) {},
        [](ElementHeader&) {},
    };
    // Every variable is filled before any callback runs: a callback may read them all.
    forEachVariable(*e, [&](SimVar& var) { sim_.deliver(var); });
    visitElement(*e, show);
    // Flags are read back after the callbacks, which may change them.
    view.hidden = (e->imageFlags & imageHidden) != 0;
    view.lit = (e->imageFlags & imageLit) != 0;
}

static bool inside(const MouseBox& b, int32_t x, int32_t y) {
    return x >= b.x && y >= b.y && x < b.x + b.width && y < b.y + b.height;
}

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

bool Placement::drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, uint32_t flags) {
    MouseBox box{};
    const MouseArea* area = areaAt(fromX, fromY, &box);
    return deliverMouse(area, box, toX, toY, flags);
}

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
        return static_cast<int32_t>(uint32_t(dib[at]) | uint32_t(dib[at + 1]) << 8 |
                                    uint32_t(dib[at + 2]) << 16 | uint32_t(dib[at + 3]) << 24);
    };
    width = word(4);
    height = std::abs(word(8)); // negative for a top-down bitmap
    return width > 0 && height > 0;
}

} // namespace host
