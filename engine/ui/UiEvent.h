#pragma once
// A list of listeners a control calls when something happens (a click, a new
// value). Listeners may add or remove listeners while they are being called:
// the ones added run from the next call on, the removed ones stop at once.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    /// Adds a listener; the id removes it again.
    Id AddListener(Listener fn) {
        listeners_.push_back(Entry{++lastId_, std::move(fn)});
        return lastId_;
    }
    /// Removes one listener by the id AddListener gave.
    void RemoveListener(Id id) {
        for (auto& e : listeners_)
            if (e.id == id) Drop(e);
        Compact();
    }
    /// Removes every listener.
    void RemoveAllListeners() {
        for (auto& e : listeners_) Drop(e);
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (auto& e : listeners_) n += e.id != 0;
        return n;
    }
    /// Calls the listeners in the order they were added.
    void Invoke(Args... args) {
        ++depth_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (listeners_[i].id == 0) continue;
            // A copy: the listener may add listeners, and the list may move.
            auto fn = listeners_[i].fn;
            fn(args...);
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        Id id;  // 0 = removed
        Listener fn;
    };
    void Drop(Entry& e) {
        e.id = 0;
        if (depth_ == 0) e.fn = nullptr;
    }
    void Compact() {
        if (depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine::ui
