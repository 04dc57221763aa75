/*
 * Adds a slot never used before to the life table, starting at generation 1, and grows both of its
 * arrays together when they are full.
 */
#include "engine/scene/Ref.h"

#include <cstdlib>
#include <initializer_list>
#include <new>

namespace engine {

LifeToken::Key LifeToken::TakeNew() {
    detail::LifeTable& t = detail::lifeTable;
    if (t.size == t.capacity) {
        const uint32_t capacity = t.capacity ? 2 * t.capacity : 4096;
        for (uint32_t** array : {&t.generations, &t.freeSlots}) {
            auto* grown = static_cast<uint32_t*>(std::realloc(*array, capacity * sizeof(uint32_t)));
            if (!grown) {
                throw std::bad_alloc();
            }
            *array = grown;
        }
        // Set only once both arrays have grown, so a failed realloc leaves the old capacity valid.
        t.capacity = capacity;
    }
    const uint32_t slot = t.size++;
    t.generations[slot] = 1;
    return {slot, 1};
}

} // namespace engine
