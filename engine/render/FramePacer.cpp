#include "engine/render/FramePacer.h"

#include "engine/log/Log.h"
#include "engine/render/GlApi.h"

namespace engine {

using namespace gl;

#ifndef __EMSCRIPTEN__
namespace {

// A frame the GPU has not finished in this long will not be waited for further: the loop goes on and
// says so once, rather than freezing on a stuck driver.
constexpr GLuint64 kWaitStepNs = 100'000'000;  // 0.1 s
constexpr int kWaitSteps = 50;

void WaitForFence(void* fence) {
    static bool reported = false;
    const auto sync = static_cast<GLsync>(fence);
    for (int step = 0; step < kWaitSteps; ++step) {
        // The first wait flushes, so the fence surely reaches the GPU.
        const GLenum r = glClientWaitSync(sync, step == 0 ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, kWaitStepNs);
        if (r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED) return;
        if (r == GL_WAIT_FAILED) break;
    }
    if (!reported) LogWarning("render: the GPU did not finish a frame in time; going on without waiting");
    reported = true;
}

}  // namespace
#endif

FramePacer::Fences FramePacer::GlFences() {
#ifdef __EMSCRIPTEN__
    // A browser page draws one frame per animation frame and cannot run ahead of the GPU; WebGL also waits
    // on no fence for any time, and its glClientWaitSync reached through a loaded pointer takes its 64-bit
    // timeout split in two, so calling it so breaks the call itself. No fences: the pacer does nothing.
    return {[]() -> void* { return nullptr; }, [](void*) {}, [](void*) {}};
#else
    return {[]() -> void* { return glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0); }, WaitForFence,
            [](void* fence) { glDeleteSync(static_cast<GLsync>(fence)); }};
#endif
}

FramePacer::FramePacer(Fences fences) : fences_(std::move(fences)) {}

FramePacer::~FramePacer() {
    for (void*& fence : ring_)
        if (fence) fences_.remove(fence);
}

void FramePacer::BeginFrame() {
    void*& fence = ring_[static_cast<size_t>(frame_ % kFramesInFlight)];
    if (!fence) return;
    fences_.wait(fence);
    fences_.remove(fence);
    fence = nullptr;
}

void FramePacer::EndFrame() {
    void*& fence = ring_[static_cast<size_t>(frame_ % kFramesInFlight)];
    if (fence) fences_.remove(fence);  // BeginFrame was skipped: the old fence is of no more use
    fence = fences_.insert();
    ++frame_;
}

int FramePacer::inFlight() const {
    int n = 0;
    for (void* fence : ring_) n += fence != nullptr;
    return n;
}

}  // namespace engine
