#pragma once
// App lifecycle: the window loop tells listeners when the app loses focus or
// goes to the background, and when it comes back. Listeners (the mixer, the
// store flusher) register themselves; the loop itself stops game time.
#include <algorithm>
#include <vector>

namespace engine {

class LifecycleListener {
public:
    virtual ~LifecycleListener() = default;
    /// The app lost focus or is going to the background: save now, a phone may give no more time.
    virtual void OnAppPause() {}
    /// The app is back in front.
    virtual void OnAppResume() {}
};

class Lifecycle {
public:
    static Lifecycle& instance() {
        static Lifecycle l;
        return l;
    }
    void Add(LifecycleListener* l) {
        if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
    }
    void Remove(LifecycleListener* l) { std::erase(listeners_, l); }
    void Pause() {
        if (paused_) return;
        paused_ = true;
        for (auto* l : listeners_) l->OnAppPause();
    }
    void Resume() {
        if (!paused_) return;
        paused_ = false;
        for (auto* l : listeners_) l->OnAppResume();
    }
    bool paused() const { return paused_; }

private:
    std::vector<LifecycleListener*> listeners_;
    bool paused_ = false;
};

}  // namespace engine
