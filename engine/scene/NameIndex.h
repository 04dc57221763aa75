#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// The scene's index of object names: by name, the oldest object of that name, whose ring leads to the others.
// Open addressing with linear probing over a power-of-two table. A name is read from the object that heads it,
// never copied, and each object keeps the hash of its name, so adding and removing allocate nothing (but for the
// table's growth) and take no scan.
class NameIndex {
public:
    static uint32_t Hash(std::string_view name);

    SceneObject* Find(std::string_view name, uint32_t hash) const;
    // The head of the name, or a new entry holding null for the caller to set.
    SceneObject*& Insert(std::string_view name, uint32_t hash);
    // The entry headed by `head` (hashed `hash`) is headed by `next` from now on.
    void Replace(uint32_t hash, const SceneObject& head, SceneObject& next);
    void Erase(uint32_t hash, const SceneObject& head);
    size_t size() const { return count_; }

private:
    struct Entry {
        SceneObject* head = nullptr;
        uint32_t hash = 0;
    };
    size_t SlotOf(uint32_t hash, const SceneObject& head) const;
    void Grow();

    std::vector<Entry> entries_;
    size_t count_ = 0;
};

} // namespace engine
