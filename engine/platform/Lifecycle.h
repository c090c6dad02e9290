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
        // Index loops: a listener may join or leave while it is told.
        for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnAppPause();
    }
    void Resume() {
        if (!paused_) return;
        paused_ = false;
        for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnAppResume();
    }
    bool paused() const { return paused_; }

private:
    std::vector<LifecycleListener*> listeners_;
    bool paused_ = false;
};

}  // namespace engine
