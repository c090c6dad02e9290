#pragma once
// Recording a run's input and playing it back. A recording is JSON lines: a header line, then one line per
// frame with its frame time and the input the game read in it (touches, mouse, buttons, keys); README.md
// gives the format. Played back with the same seed, game data and store, a recording reproduces the run;
// bug reports and tests can be input files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

/// The header line of a recording.
struct RecordingInfo {
    std::optional<uint32_t> seed;  ///< the run's random seed
    std::optional<Vec2> screen;    ///< the window (or headless screen) size the positions are in
    /// The device's local clock when the run started: milliseconds since 1970 (UTC) and the UTC offset in
    /// seconds. A replay runs its clock from there, so what the game stamps or counts in days replays alike.
    std::optional<int64_t> clockMillis;
    int clockUtcOffset = 0;
    /// Whether the run began on the game's loading screen (a replay must begin the same way).
    std::optional<bool> loadingScreen;
};

class InputRecorder {
public:
    /// Creates `file` and writes the header; null (with a log line) when the file cannot be written.
    static std::unique_ptr<InputRecorder> Open(const std::filesystem::path& file, const RecordingInfo& info);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Appends the frame just run: its time and the input state it read. Flushed at once, so that a
    /// recording survives a crash up to the frame before it.
    void Write(float dt, const Input& input);

private:
    InputRecorder() = default;
    std::FILE* file_ = nullptr;
    std::string line_;  // reused from frame to frame
    InputFrame frame_;
};

class InputPlayer {
public:
    /// Reads a whole recording; null when it cannot be played, with `error` saying where and why
    /// ("FILE:LINE: ..."). Refuses what is not a regular file and files beyond a generous size.
    static std::unique_ptr<InputPlayer> Load(const std::filesystem::path& file, std::string& error);
    /// The same from text; `name` stands for the file in messages.
    static std::unique_ptr<InputPlayer> Parse(std::string_view text, std::string_view name, std::string& error);

    const RecordingInfo& info() const { return info_; }
    size_t frameCount() const { return frames_.size(); }
    size_t framesPlayed() const { return next_; }
    bool done() const { return next_ >= frames_.size(); }
    /// Hands the next frame to `input` (it becomes the state at its next BeginFrame) and returns that
    /// frame's time. Only while !done().
    float PlayNext(Input& input);

private:
    InputPlayer() = default;
    RecordingInfo info_;
    std::vector<InputFrame> frames_;
    size_t next_ = 0;
};

}  // namespace engine
