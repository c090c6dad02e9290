#pragma once
// Recording a run's input and playing it back. A recording is JSON lines: a header line, then one line per
// frame with its frame time and the input the game read in it (touches, mouse, buttons, keys); README.md
// gives the format. Played back with the same seed, game data and store, a recording reproduces the run;
// bug reports and tests can be input files.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

/// The header line of a recording.
struct RecordingInfo {
    /// The kind of recording, named by the program that makes and plays it (the header's "format"): a
    /// recording of another kind is refused.
    std::string format;
    std::optional<uint32_t> seed;  ///< the run's random seed
    std::optional<Vec2> screen;    ///< the window (or headless screen) size the positions are in
    /// The device's local clock when the run started: milliseconds since 1970 (UTC) and the UTC offset in
    /// seconds. A replay runs its clock from there, so what the game stamps or counts in days replays alike.
    std::optional<int64_t> clockMillis;
    int clockUtcOffset = 0;
    /// The latest clock a recording can carry: the last millisecond the system clock holds (2262-04-11 with
    /// nanosecond ticks) and no later than the year 9999. The game turns the device's time into the system
    /// clock's, which would overflow past it.
    static constexpr int64_t kLatestClockMillis =
        std::min<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::duration::max())
                              .count(),
                          253402300799999);  // 9999-12-31 23:59:59.999
    /// Whether the run began on the game's loading screen (a replay must begin the same way).
    std::optional<bool> loadingScreen;
};

class InputRecorder {
public:
    /// Creates `file` and writes the header (of `info.format`); null (with a log line) when the file cannot be
    /// written.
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

class RecordingSource;  // where a player's lines come from: a file or a text (InputPlayer.cpp)

/// Plays a recording back as it reads it: one line at a time, so that a recording of any length takes the
/// memory of one frame, and a run of N frames reads N frame lines. The header is checked when the recording
/// is opened; a frame line that cannot be played ends the recording when it is reached.
class InputPlayer {
public:
    /// Opens a recording file of the kind `format` and reads its header; null when the file or its header
    /// cannot be used, with `error` saying where and why ("FILE:LINE: ..."). Refuses what is not a regular file.
    static std::unique_ptr<InputPlayer> Load(const std::filesystem::path& file, std::string_view format,
                                             std::string& error);
    /// A recording from text, every line of it checked before it returns; `name` stands for the file in
    /// messages.
    static std::unique_ptr<InputPlayer> Parse(std::string_view text, std::string_view name, std::string_view format,
                                              std::string& error);
    ~InputPlayer();
    InputPlayer(const InputPlayer&) = delete;
    InputPlayer& operator=(const InputPlayer&) = delete;

    const RecordingInfo& info() const { return info_; }
    size_t framesPlayed() const { return played_; }
    /// Reads the next frame, hands it to `input` (it becomes the state at its next BeginFrame) and sets `dt`
    /// to its time. False at the end of the recording, or at a line that cannot be played (error() says).
    bool PlayNext(Input& input, float& dt);
    /// True when no frame is left to play; it reads the next frame line to know.
    bool done();
    /// Whether the recording was read to its end without a fault: framesPlayed() then counts all its frames.
    bool ended() const { return ended_ && error_.empty(); }
    /// Where and why the recording cannot go on ("FILE:LINE: ..."); empty while it can.
    const std::string& error() const { return error_; }
    /// The frame lines read so far, and the frames read and not yet played (held in memory).
    size_t framesRead() const { return read_; }
    size_t framesHeld() const { return next_ ? 1 : 0; }

private:
    explicit InputPlayer(std::unique_ptr<RecordingSource> source);
    static std::unique_ptr<InputPlayer> Open(std::unique_ptr<RecordingSource> source, std::string_view format,
                                             std::string& error);
    bool ReadHeader();
    /// Reads the next frame into next_ unless one waits there; false at the end or at a fault.
    bool ReadAhead();
    /// The next line that is not blank into line_; false at the end or at a fault.
    bool NextLine();
    bool Stop(std::string what);  // records the fault at the current line; false

    std::unique_ptr<RecordingSource> source_;
    RecordingInfo info_;
    std::optional<InputFrame> next_;
    Vec2 mouse_;
    std::set<int> held_;  // the fingers down after the last frame read
    std::string line_;    // reused from line to line
    size_t lineNumber_ = 0;
    size_t read_ = 0;
    size_t played_ = 0;
    bool ended_ = false;
    std::string error_;
};

}  // namespace engine
