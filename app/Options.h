#pragma once
// The program's command line.
#include <string>

namespace app {

struct Options {
    bool headless = false;  ///< no window, no sound device
    long long frames = -1;  ///< stop after this many frames (-1: until closed; headless default 600)
    float dt = 0.f;         ///< fixed frame time in seconds (0: real time; headless default 1/60)
    unsigned seed = 0;
    bool seeded = false;
    std::string dataFile;        ///< another game-data file
    std::string dataDir;         ///< where the store lives
    std::string traceFile;       ///< JSON-lines trace of observable events
    std::string validateFile;    ///< check a game-data file and exit
    std::string screenshotFile;  ///< render `frames` frames, save a PNG, exit
    std::string assetsDir;       ///< the game's resources folder (default: found next to the program)
    std::string recordFile;      ///< write each frame's input as JSON lines
    std::string replayFile;      ///< take each frame's input and frame time from such a file
    bool autoplay = false;       ///< a bot plays, through the input path
    int autoplayLevels = -1;     ///< levels it plays (-1: all)
    float botReactionMs = 0.f;   ///< its reaction time to a projectile, milliseconds
    float botMiss = 0.f;         ///< the share of projectiles it lets through, in [0, 1]
    bool watch = false;          ///< with a window, reload the looks and the game data when their files change
    bool skipLoading = false;    ///< with a window, start at the first level instead of the loading screen
    int width = 0, height = 0;   ///< --size: the window's size, and the headless screen's (0: the default)
    std::string language;        ///< --language: "en" or "cn", stored as the player's choice before the start
    std::string show;            ///< --show: a screen the game opens by itself after the start (a gallery tool)
    bool verbose = false;        ///< --verbose: every log line on standard error too, not only the user's
    bool feedback = true;        ///< false with --no-fx: no shakes, flashes, trails, count-ups or their sounds
    std::string frameTimesFile;  ///< --frame-times: each windowed frame's real duration, for benchmarks
    int msaa = kMsaaStored;      ///< --msaa: samples a pixel (0, 2, 4), kept for later runs; or one of below
    bool help = false;

    static constexpr int kMsaaStored = -1;  ///< no --msaa: the kept choice, else the renderer's
    static constexpr int kMsaaAuto = -2;    ///< --msaa auto: the renderer's, and the kept choice is forgotten
};

/// Parses argv; on a bad flag writes one line to `error` and returns false.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
/// The usage text.
const char* Usage();

}  // namespace app
