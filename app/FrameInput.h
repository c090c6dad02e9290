#pragma once
// Where each frame's input and frame time come from, and where they go: a --replay file or a driver (the
// --autoplay bot) in place of the devices, and a --record file of what every frame read.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Input;
class InputPlayer;
class InputRecorder;
}  // namespace engine

namespace app {

class FrameInput {
public:
    FrameInput();
    ~FrameInput();
    FrameInput(const FrameInput&) = delete;
    FrameInput& operator=(const FrameInput&) = delete;

    /// Opens a recording to play and checks its header; false (with the reason printed, line number
    /// included) when it cannot be played. Its frames are read as they are played.
    bool LoadReplay(const std::string& file);
    /// Asks for a recording of the run into `file` with the run's seed and whether it begins on the loading
    /// screen; opened by Start.
    void RecordTo(std::string file, uint32_t seed, bool loadingScreen);
    /// The seed and screen size the replayed recording was made with, when its file says.
    std::optional<uint32_t> replaySeed() const;
    std::optional<engine::Vec2> replayScreen() const;
    /// Whether the replayed run began on the loading screen, when its file says.
    std::optional<bool> replayLoadingScreen() const;
    bool replaying() const { return player_ != nullptr; }
    /// Something that plays by itself: before each frame it feeds that frame's input (`dt` is the frame's
    /// time) and answers false to end the run.
    using Driver = std::function<bool(engine::Input& input, float dt)>;
    void DriveWith(Driver driver) { driver_ = std::move(driver); }
    /// Whether the frames' input comes from elsewhere than the devices.
    bool drivesInput() const { return player_ != nullptr || driver_ != nullptr; }
    /// True once a replay's every frame has been handed out (it reads the next frame line to know).
    bool replayOver();

    /// Before the first frame: opens the recording, positions being in `screen` pixels (when known). False
    /// (said in one line) when the file cannot be written.
    bool Start(std::optional<engine::Vec2> screen);
    /// Before each frame. With a replay: hands its next frame to `input`, sets `dt` to that frame's time,
    /// and returns false once every frame has been played, or at a line that cannot be played (said at
    /// once, with its line number). With a driver: it feeds `input`, and its answer.
    /// Otherwise: true, `dt` unchanged.
    bool Next(engine::Input& input, float& dt);
    /// After each frame: records what it read.
    void Done(float dt, const engine::Input& input);
    /// Says how far a replay got (once the loop ends); false when a bad line stopped it.
    bool Finish();

private:
    void RunClockFrom(int64_t startMillis, int utcOffset);

    std::unique_ptr<engine::InputPlayer> player_;
    std::unique_ptr<engine::InputRecorder> recorder_;
    Driver driver_;
    std::string recordFile_;
    uint32_t seed_ = 0;
    bool loadingScreen_ = false;
    double clockSeconds_ = 0.0;  // the frame times so far, which a recorded or replayed run's clock follows
    bool ownsClock_ = false;     // the device's clock was set to that one
    bool stopReported_ = false;  // the replay's bad line was said
};

}  // namespace app
