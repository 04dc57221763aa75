#pragma once

#include "engine/core/Pool.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class Component;

// An object's components in insertion order: the first few in the object itself (a level's pieces and most objects
// have no more), the rest in a pooled block, so that making and dropping an object costs no allocation for them.
class ComponentList {
public:
    using value_type = std::unique_ptr<Component>;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    ComponentList() {}
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    ~ComponentList() {
        // First to last, as a vector ends them.
        for (uint32_t i = 0; i < size_; ++i) {
            data_[i].reset();
        }
        FreeBlock();
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const value_type& operator[](size_t i) const { return data_[i]; }
    const_iterator begin() const { return data_; }
    const_iterator end() const { return data_ + size_; }
    iterator begin() { return data_; }
    iterator end() { return data_ + size_; }

    void push_back(value_type&& component) {
        if (size_ == capacity_) {
            Grow();
        }
        new (&data_[size_]) value_type(std::move(component));
        ++size_;
    }
    // Keeps the order of the others.
    void erase(const_iterator at) {
        const auto i = static_cast<uint32_t>(at - data_);
        for (uint32_t j = i; j + 1 < size_; ++j) {
            data_[j] = std::move(data_[j + 1]);
        }
        data_[--size_].~value_type();
    }

private:
    static constexpr uint32_t kInline = 3;
    void Grow() {
        const uint32_t capacity = 2 * capacity_;
        auto* grown = static_cast<value_type*>(pool::Allocate(capacity * sizeof(value_type)));
        for (uint32_t i = 0; i < size_; ++i) {
            new (&grown[i]) value_type(std::move(data_[i]));
            data_[i].~value_type();
        }
        FreeBlock();
        data_ = grown;
        capacity_ = capacity;
    }
    void FreeBlock() {
        if (data_ != inline_) {
            pool::Free(data_, capacity_ * sizeof(value_type));
        }
    }

    // Raw storage: slots past size_ hold no live pointer.
    union {
        value_type inline_[kInline];
    };
    value_type* data_ = inline_;
    uint32_t size_ = 0;
    uint32_t capacity_ = kInline;
};

} // namespace engine
