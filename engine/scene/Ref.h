#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

namespace detail {
// Never freed: objects may end during static destruction.
struct LifeTable {
    uint32_t* generations;
    uint32_t* freeSlots;
    uint32_t size;
    uint32_t capacity;
    uint32_t freeCount;
};
inline constinit LifeTable lifeTable{nullptr, nullptr, 0, 0, 0};
} // namespace detail

// The life of an object that Ref<> handles point to: a slot in one table of generations. A handle keeps the slot
// and the generation it saw; the object's end moves the slot to the next generation, so every handle to it reads
// as dead at once, and the slot serves a later object. Nothing is allocated or shared per object, and the slot is
// taken only when the first handle is made: most of a level's pieces never get one. Main thread only, like the
// scene.
class LifeToken {
public:
    struct Key {
        uint32_t slot = 0;
        uint32_t generation = 0; // 0: no object
    };

    LifeToken() = default;
    ~LifeToken() { End(); }
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    // Every handle reads as dead from now on.
    void End() noexcept {
        if (key_.generation != 0) {
            Give(key_);
        }
        key_ = {kEnded, 0};
    }
    bool alive() const { return key_.slot != kEnded; }
    // The key handles keep; dead once the token has ended.
    Key key() const {
        if (key_.generation == 0 && key_.slot != kEnded) {
            key_ = Take();
        }
        return key_;
    }

    static bool Alive(Key key) {
        const detail::LifeTable& t = detail::lifeTable;
        return key.generation != 0 && key.slot < t.size && t.generations[key.slot] == key.generation;
    }

private:
    static constexpr uint32_t kEnded = UINT32_MAX;
    // Inline: a level's thousands of handles and ends take a slot or give one back at a few loads each.
    static Key Take() {
        detail::LifeTable& t = detail::lifeTable;
        if (t.freeCount > 0) {
            const uint32_t slot = t.freeSlots[--t.freeCount];
            return {slot, t.generations[slot]};
        }
        return TakeNew();
    }
    static void Give(Key key) noexcept {
        detail::LifeTable& t = detail::lifeTable;
        uint32_t& generation = t.generations[key.slot];
        ++generation;
        // A slot that has run through every generation is retired, so that no old handle can match it again.
        if (generation != 0) {
            t.freeSlots[t.freeCount++] = key.slot;
        }
    }
    static Key TakeNew();

    mutable Key key_;
};

// A weak handle to a scene object or component that reads as null once its target is destroyed.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), key_(target ? target->lifeToken().key() : LifeToken::Key{}) {}
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return LifeToken::Alive(key_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        target_ = nullptr;
        key_ = {};
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* target_ = nullptr;
    LifeToken::Key key_;
};

} // namespace engine
