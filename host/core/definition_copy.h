// A gauge's definition tree copied block by block: the header, its root and child lists, the
// elements, their failure lists and needle tables, and the mouse table, with every pointer of
// the copy pointing inside it. A placement copies into blocks of its own; the fuzz harness lays a
// tree out in one image.
#pragma once

#include <cstddef>
#include <type_traits>

#include "host/core/element_kinds.h"
#include "model/records.h"

namespace host {

// place(original, bytes) copies a block and returns the copy, the same copy for a block met
// before (so a failure list or a table several elements name stays one); each(copy, header) is
// called for every element copied, with the header's copy. Returns the header's copy.
template <class Place, class Each>
GaugeHeader* copyDefinitionTree(const GaugeHeader& gauge, Place&& place, Each&& each) {
    auto copyOf = [&]<class T>(T* original, size_t count) {
        return static_cast<std::remove_const_t<T>*>(place(original, count * sizeof(T)));
    };
    auto* header = copyOf(&gauge, 1);
    auto copyList = [&](ElementHeader* const* entries, auto& copyElement) {
        size_t n = 0;
        while (entries[n] != nullptr)
            ++n;
        ElementHeader** list = copyOf(entries, n + 1);
        for (size_t i = 0; i < n; ++i)
            list[i] = copyElement(entries[i], copyElement);
        return list;
    };
    auto copyElement = [&](ElementHeader* e, auto& self) -> ElementHeader* {
        auto* copy = static_cast<ElementHeader*>(place(e, elementSize(e->kind)));
        if (e->failures != nullptr) {
            size_t n = 1;
            while (e->failures[n - 1].key != 0)
                ++n;
            copy->failures = copyOf(e->failures, n);
        }
        if (Needle* needle = elementAs<Needle>(copy);
            needle != nullptr && needle->table != nullptr && needle->tableRows > 0)
            needle->table = copyOf(needle->table, static_cast<size_t>(needle->tableRows));
        if (e->children != nullptr)
            copy->children = copyList(e->children, self);
        each(*copy, *header);
        return copy;
    };
    header->rootList = copyList(gauge.rootList, copyElement);
    if (gauge.mouseTable != nullptr) {
        size_t n = 1;
        while (gauge.mouseTable[n - 1].kind != mouseEnd)
            ++n;
        header->mouseTable = copyOf(gauge.mouseTable, n);
    }
    return header;
}

} // namespace host
