/*
 * Keeps handlers in the order they were added, each under a token that Add hands out and Remove
 * takes back. Invoke walks a copy of the list, so a handler may add, remove or clear without
 * disturbing the loop that is calling it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Handlers added or removed while it fires take effect from the next Invoke.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Add(Handler handler) {
        // Counted up before use, so tokens start at 1; Clear leaves the counter alone, so an old
        // token does not match a later handler.
        const Token token = ++lastToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    void Remove(Token token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot) {
            entry.handler(args...);
        }
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
};

} // namespace engine
