// The frame pacer with stand-in fences: which fence each frame waits for, and that none is left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/FramePacer.h"

using engine::FramePacer;

namespace {

// Records the fence calls of a FramePacer as text, so tests can compare their exact order without
// a GPU. Make hands out insert, wait and remove callbacks that point back into this object, so it
// must outlive the pacer, whose destructor still removes fences.
struct FakeFences {
    std::vector<std::string> calls;
    // Starts at 1 because 0 would turn into a null pointer, which stands for no fence.
    intptr_t next = 1;
    bool makeNone = false;
    FramePacer::Fences Make() {
        return {[this]() -> void* {
                    if (makeNone) return nullptr;
                    calls.push_back("insert " + std::to_string(next));
                    return reinterpret_cast<void*>(next++);
                },
                [this](void* f) { calls.push_back("wait " + std::to_string(reinterpret_cast<intptr_t>(f))); },
                [this](void* f) { calls.push_back("remove " + std::to_string(reinterpret_cast<intptr_t>(f))); }};
    }
};

TEST(FramePacer, EachFrameWaitsForTheFrameBeforeTheLastAndNoFenceOutlivesThePacer) {
    FakeFences fences;
    {
        // The inner scope destroys the pacer before the calls are compared, which adds the final
        // removes of 3 and 4 without a wait.
        FramePacer pacer(fences.Make());
        for (int frame = 0; frame < 4; ++frame) {
            pacer.BeginFrame();
            fences.calls.push_back("draw");
            pacer.EndFrame();
            EXPECT_EQ(pacer.inFlight(), std::min(frame + 1, FramePacer::kFramesInFlight));
        }
    }
    EXPECT_EQ(fences.calls,
              (std::vector<std::string>{"draw", "insert 1", "draw", "insert 2", "wait 1", "remove 1", "draw",
                                        "insert 3", "wait 2", "remove 2", "draw", "insert 4", "remove 3", "remove 4"}));
}

TEST(FramePacer, WithoutFencesFramesRunUnpacedAndNothingIsWaitedFor) {
    FakeFences fences;
    fences.makeNone = true;
    FramePacer pacer(fences.Make());
    for (int frame = 0; frame < 3; ++frame) {
        pacer.BeginFrame();
        pacer.EndFrame();
    }
    EXPECT_EQ(pacer.inFlight(), 0);
    // Null fences must not be passed to wait or remove either, or those calls would be recorded.
    EXPECT_TRUE(fences.calls.empty());
}

}  // namespace
