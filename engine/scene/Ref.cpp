/*
 * Hands out slots whose generation moves on at each release, so an id kept from an earlier owner
 * stops matching.
 */
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {

namespace {
// Slot 0 is never handed out, so a default RefId is never alive.
struct Table {
    std::vector<uint32_t> generations{0};
    std::vector<uint32_t> free;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

RefId RefSlots::Acquire() {
    Table& t = table();
    if (!t.free.empty()) {
        uint32_t slot = t.free.back();
        t.free.pop_back();
        return {slot, t.generations[slot]};
    }
    t.generations.push_back(1);
    return {static_cast<uint32_t>(t.generations.size() - 1), 1};
}

void RefSlots::Release(RefId id) {
    Table& t = table();
    if (id.slot == 0 || id.slot >= t.generations.size() || t.generations[id.slot] != id.generation) return;
    // Releasing {1, 1} leaves generation 2, which the next Acquire returns as {1, 2}; a second
    // release of {1, 1} stops at the check above, so the slot is not queued twice.
    ++t.generations[id.slot];
    t.free.push_back(id.slot);
}

bool RefSlots::Alive(RefId id) {
    const Table& t = table();
    return id.slot != 0 && id.slot < t.generations.size() && t.generations[id.slot] == id.generation;
}

}  // namespace engine
