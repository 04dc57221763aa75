/*
 * Finds a name's entry by stepping from the slot its hash selects until the entry or an empty slot
 * turns up. Insert keeps at least half the slots empty, which ends every such walk, and Erase
 * closes the hole it makes so that no later entry is cut off. Names are read through the head
 * objects, so a head must be replaced or erased before it is freed or renamed.
 */
#include "engine/scene/NameIndex.h"

#include "engine/scene/SceneObject.h"

#include <cstring>

namespace engine {

uint32_t NameIndex::Hash(std::string_view name) {
    // Eight bytes a step (object names carry long ids), then a finaliser so that names differing only in their
    // last digits spread over the low bits.
    const char* p = name.data();
    size_t n = name.size();
    uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    auto mix = [&h](uint64_t word) {
        h = (h ^ word) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    };
    if (n >= 8) {
        for (; n > 8; p += 8, n -= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            mix(word);
        }
        // The last eight bytes, overlapping the step before when the length is not a multiple of eight.
        uint64_t word;
        // For 11 bytes the loop mixes bytes 0 to 7 and leaves n at 3, so this reads bytes 3 to 10.
        std::memcpy(&word, p + n - 8, 8);
        mix(word);
    } else {
        uint64_t word = 0;
        for (size_t i = 0; i < n; ++i) {
            word |= static_cast<uint64_t>(static_cast<uint8_t>(p[i])) << (8 * i);
        }
        mix(word);
    }
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return static_cast<uint32_t>(h);
}

SceneObject* NameIndex::Find(std::string_view name, uint32_t hash) const {
    if (entries_.empty()) {
        return nullptr;
    }
    const size_t mask = entries_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Entry& e = entries_[i];
        if (!e.head) {
            return nullptr;
        }
        if (e.hash == hash && e.head->name() == name) {
            return e.head;
        }
    }
}

// The caller must set a null result before using the index again: the entry is already counted but
// still reads as empty. The reference lasts only until the table next grows.
SceneObject*& NameIndex::Insert(std::string_view name, uint32_t hash) {
    if (2 * (count_ + 1) > entries_.size()) {
        Grow();
    }
    const size_t mask = entries_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Entry& e = entries_[i];
        if (!e.head) {
            e.hash = hash;
            ++count_;
            return e.head;
        }
        if (e.hash == hash && e.head->name() == name) {
            return e.head;
        }
    }
}

size_t NameIndex::SlotOf(uint32_t hash, const SceneObject& head) const {
    if (entries_.empty()) {
        return SIZE_MAX;
    }
    const size_t mask = entries_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Entry& e = entries_[i];
        if (!e.head) {
            return SIZE_MAX;
        }
        // Compares the pointer, not the name, so only the current head of a ring is found.
        if (e.head == &head) {
            return i;
        }
    }
}

void NameIndex::Replace(uint32_t hash, const SceneObject& head, SceneObject& next) {
    if (const size_t i = SlotOf(hash, head); i != SIZE_MAX) {
        entries_[i].head = &next;
    }
}

void NameIndex::Erase(uint32_t hash, const SceneObject& head) {
    size_t i = SlotOf(hash, head);
    if (i == SIZE_MAX) {
        return;
    }
    --count_;
    // Backward shift: each later entry of the run moves into the hole when its home does not lie after the hole.
    const size_t mask = entries_.size() - 1;
    for (size_t j = (i + 1) & mask; entries_[j].head; j = (j + 1) & mask) {
        const size_t home = entries_[j].hash & mask;
        // The second form covers a run that wraps past the table's end. With the hole at 5 and j
        // at 7, an entry with home 6 stays, while one with home 5 moves.
        const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (!between) {
            entries_[i] = entries_[j];
            i = j;
        }
    }
    entries_[i] = {};
}

void NameIndex::Grow() {
    std::vector<Entry> old;
    old.swap(entries_);
    // Doubling from 256 keeps the size a power of two, as the masks need.
    entries_.resize(old.empty() ? 256 : 2 * old.size());
    const size_t mask = entries_.size() - 1;
    for (const Entry& e : old) {
        if (e.head) {
            size_t i = e.hash & mask;
            while (entries_[i].head) {
                i = (i + 1) & mask;
            }
            entries_[i] = e;
        }
    }
}

} // namespace engine
