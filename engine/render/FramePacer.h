#pragma once
// Keeps the frame loop at most two frames ahead of the GPU. Each drawn frame ends with a fence in the
// command stream; before a frame is drawn, the fence of the frame before the last one is waited on.
// Without it, a driver that queues work without blocking (the software rasteriser behind the offscreen
// driver) lets the loop run ahead and holds every unfinished frame in memory.
#include <array>
#include <functional>

namespace engine {

class FramePacer {
public:
    static constexpr int kFramesInFlight = 2;

    /// What the pacer does with fences: OpenGL's sync objects (GlFences) or a test's stand-ins.
    struct Fences {
        std::function<void*()> insert;      ///< a new fence after the commands so far (null when none could be made)
        std::function<void(void*)> wait;    ///< until the fence is passed (or the wait is given up)
        std::function<void(void*)> remove;  ///< frees it
    };
    /// OpenGL's fences (glFenceSync, glClientWaitSync, glDeleteSync) on the current context.
    static Fences GlFences();

    explicit FramePacer(Fences fences);
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    /// Before drawing a frame: waits until the GPU has finished the frame before the last.
    void BeginFrame();
    /// After drawing it: marks its end.
    void EndFrame();
    /// Frames handed to the GPU whose end it may not have reached yet (0..kFramesInFlight).
    int inFlight() const;

private:
    Fences fences_;
    std::array<void*, kFramesInFlight> ring_{};  // the fence of each frame still in flight, by frame number
    long long frame_ = 0;
};

}  // namespace engine
