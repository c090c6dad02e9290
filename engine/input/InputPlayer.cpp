/*
 * Feeds recorded frames into an Input, one per call, from a file or from a text held in memory.
 * Both sources hand out lines through one interface; above it, NextLine counts lines and skips
 * blank ones, ReadAhead parses a line into the single waiting frame, and PlayNext passes that
 * frame on. The mouse position and the held fingers carry over from one frame line to the next, so
 * lines must be read in order. The first fault is kept with its line number and ends the reading
 * for good.
 */
#include <cerrno>
#include <cstring>

#include "engine/input/InputRecording.h"
#include "engine/input/RecordingLine.h"

namespace engine {

namespace {

// Far longer than any line a recording has (a frame with every finger down is a few tens of kilobytes),
// short enough that one line is never a burden to hold.
constexpr size_t kMaxLineBytes = 1u << 20;

}  // namespace

// The lines of a recording, one at a time.
class RecordingSource {
public:
    // End means that nothing was left to read, so NextLine does not count it as a line; TooLong
    // and Failed are counted and become faults.
    enum class Read { Line, End, TooLong, Failed };

    explicit RecordingSource(std::string name) : name_(std::move(name)) {}
    virtual ~RecordingSource() = default;
    const std::string& name() const { return name_; }
    /// The next line, without its newline, into `line`.
    virtual Read Next(std::string& line) = 0;
    /// Why the last Next failed.
    virtual std::string failure() const { return "cannot be read"; }

private:
    std::string name_;
};

namespace {

class FileSource : public RecordingSource {
public:
    FileSource(std::string name, std::FILE* file) : RecordingSource(std::move(name)), file_(file) {}
    // The source owns the file from construction on, so a player dropped over a bad header closes
    // it too.
    ~FileSource() override { std::fclose(file_); }

    Read Next(std::string& line) override {
        line.clear();
        // Tells an empty line from the end of the file, and lets a last line without a newline
        // still count as a line.
        bool any = false;
        // Skips the lock per character, which is fine only while no other thread uses this FILE.
        for (int c; (c = getc_unlocked(file_)) != EOF;) {
            any = true;
            if (c == '\n') return Read::Line;
            if (line.size() == kMaxLineBytes) return Read::TooLong;
            line.push_back(static_cast<char>(c));
        }
        if (std::ferror(file_)) {
            // Saved at once, since a later library call may change errno before failure() is
            // asked.
            errno_ = errno;
            return Read::Failed;
        }
        return any ? Read::Line : Read::End;
    }
    std::string failure() const override { return std::string("cannot be read: ") + std::strerror(errno_); }

private:
    std::FILE* file_;
    int errno_ = 0;
};

class TextSource : public RecordingSource {
public:
    TextSource(std::string name, std::string text) : RecordingSource(std::move(name)), text_(std::move(text)) {}

    Read Next(std::string& line) override {
        if (at_ >= text_.size()) return Read::End;
        size_t end = text_.find('\n', at_);
        if (end == std::string::npos) end = text_.size();
        if (end - at_ > kMaxLineBytes) return Read::TooLong;
        line.assign(text_, at_, end - at_);
        // Steps over the newline. For "a\nb" at_ goes 0, 2, 4; the last is past the size of 3,
        // which the >= test above takes as the end.
        at_ = end + 1;
        return Read::Line;
    }

private:
    std::string text_;
    size_t at_ = 0;
};

}  // namespace

InputPlayer::InputPlayer(std::unique_ptr<RecordingSource> source) : source_(std::move(source)) {}
// Defined here because deleting source_ needs the complete RecordingSource, which the header only
// declares.
InputPlayer::~InputPlayer() = default;

std::unique_ptr<InputPlayer> InputPlayer::Load(const std::filesystem::path& file, std::string_view format,
                                               std::string& error) {
    std::error_code ec;
    const std::string name = file.string();
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = name + (std::filesystem::exists(file, ec) ? ": not a regular file" : ": no such file");
        return nullptr;
    }
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        error = name + ": cannot be read: " + std::strerror(errno);
        return nullptr;
    }
    return Open(std::make_unique<FileSource>(name, f), format, error);
}

std::unique_ptr<InputPlayer> InputPlayer::Parse(std::string_view text, std::string_view name, std::string_view format,
                                                std::string& error) {
    // Every line is checked once through, then the recording is played from its start.
    std::unique_ptr<InputPlayer> check =
        Open(std::make_unique<TextSource>(std::string(name), std::string(text)), format, error);
    if (!check) return nullptr;
    while (check->ReadAhead()) check->next_.reset();
    // ReadAhead returns false both at the end and at a fault; only the error text tells them
    // apart.
    if (!check->error_.empty()) {
        error = check->error_;
        return nullptr;
    }
    return Open(std::make_unique<TextSource>(std::string(name), std::string(text)), format, error);
}

std::unique_ptr<InputPlayer> InputPlayer::Open(std::unique_ptr<RecordingSource> source, std::string_view format,
                                               std::string& error) {
    std::unique_ptr<InputPlayer> player(new InputPlayer(std::move(source)));
    // Must be set before ReadHeader, which compares the line's format with it.
    player->info_.format = format;  // the kind its header must name
    if (player->ReadHeader()) return player;
    error = player->error_;
    return nullptr;
}

bool InputPlayer::ReadHeader() {
    if (!NextLine()) {
        // NextLine leaves error_ empty when it merely ran out of lines, so a fault it did record
        // is not overwritten.
        if (error_.empty()) error_ = source_->name() + ": empty (an input recording starts with its header line)";
        return false;
    }
    if (std::string fault = recording_line::ReadHeader(line_, info_); !fault.empty()) return Stop(fault);
    return true;
}

bool InputPlayer::NextLine() {
    while (!ended_) {
        const RecordingSource::Read read = source_->Next(line_);
        if (read == RecordingSource::Read::End) {
            ended_ = true;
            return false;
        }
        // Blank lines count as well, so that messages give the line number an editor shows.
        ++lineNumber_;
        if (read == RecordingSource::Read::TooLong)
            return Stop("longer than a recording line can be (" + std::to_string(kMaxLineBytes >> 20) + " MB)");
        if (read == RecordingSource::Read::Failed) return Stop(source_->failure());
        if (!recording_line::Blank(line_)) return true;
    }
    return false;
}

bool InputPlayer::Stop(std::string what) {
    error_ = source_->name() + ":" + std::to_string(lineNumber_) + ": " + what;
    ended_ = true;
    return false;
}

bool InputPlayer::ReadAhead() {
    if (next_) return true;
    if (!NextLine()) return false;
    InputFrame frame;
    // mouse_ and held_ go in as the state after the previous frame and come back updated, but only
    // when the line is accepted.
    if (std::string fault = recording_line::ReadFrame(line_, mouse_, held_, frame); !fault.empty())
        return Stop(fault);
    ++read_;
    next_ = std::move(frame);
    return true;
}

// The frame read to answer this stays in next_ for PlayNext, so asking repeatedly skips nothing.
bool InputPlayer::done() { return !ReadAhead(); }

bool InputPlayer::PlayNext(Input& input, float& dt) {
    if (!ReadAhead()) return false;
    input.Play(*next_);
    dt = next_->dt;
    // Only now may the frame go: Play and dt both read from it, and an empty next_ is what makes
    // ReadAhead fetch another line.
    next_.reset();
    ++played_;
    return true;
}

}  // namespace engine
