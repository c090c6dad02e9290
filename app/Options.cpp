/*
 * Turns argv into an Options struct in two stages. A left-to-right loop matches each flag and
 * checks its value by itself; after it, a run of checks rejects combinations that can be judged
 * only once every flag is read, so the order of flags doesn't matter to them. Both stages stop at
 * the first problem with one line in `error` and false, and fields set before that keep their new
 * values. A flag given twice keeps the later value.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>

namespace app {

namespace {
// The whole text as one number in plain decimal notation: no spaces, no sign for a count, no hexadecimal,
// the same for every numeric flag.
template <class T>
bool ParseNumber(const char* text, T& out) {
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12x". A number too large for T comes back as an error in `ec`. A signed T still accepts
    // "-5", and a float T accepts "nan", which is why callers check the range themselves.
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end;
}

// "WxH" in whole pixels, each side in [kMinSide, kMaxSide].
constexpr int kMinSide = 120, kMaxSide = 8192;
// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a whole number. The width is copied out since ParseNumber reads up to the terminator.
bool ParseSize(const char* text, int& width, int& height) {
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    const std::string w(text, x);
    if (!ParseNumber(w.c_str(), width) || !ParseNumber(x + 1, height)) return false;
    return width >= kMinSide && width <= kMaxSide && height >= kMinSide && height <= kMaxSide;
}
}  // namespace

const char* Usage() {
    return "usage: bulwark [--headless] [--frames N] [--dt SECONDS] [--seed N] [--data FILE]\n"
           "               [--data-dir DIR] [--assets DIR] [--trace FILE] [--screenshot FILE]\n"
           "               [--record FILE] [--replay FILE] [--validate FILE]\n"
           "               [--autoplay [N]] [--bot-reaction MS] [--bot-miss P]\n"
           "               [--size WxH] [--language en|cn] [--show SCREEN] [--verbose] [--no-fx]\n"
           "               [--watch] [--msaa 0|2|4|auto] [--frame-times FILE]\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        const char* value = nullptr;
        // Moves `i` onto the value, so the loop's own step then goes past it. Whatever word
        // follows is taken, even one that starts with a dash: "--dt -1" thus reaches the range
        // check instead of being read as a flag.
        auto needValue = [&]() {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            value = argv[++i];
            if (*value == '\0') {
                error = flag + " needs a value";  // an empty one is a mistake, never "not given"
                return false;
            }
            return true;
        };
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--verbose") {
            o.verbose = true;
        } else if (flag == "--watch") {
            o.watch = true;
        } else if (flag == "--skip-loading") {
            o.skipLoading = true;
        } else if (flag == "--no-fx") {
            o.feedback = false;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--frames") {
            if (!needValue()) return false;
            // Zero is accepted, but negatives are refused because -1 in `frames` means no count
            // was given. The comma in the return sets `error` first and then yields false; the
            // other one-line failures work the same way.
            if (!ParseNumber(value, o.frames) || o.frames < 0)
                return error = "--frames needs a whole number >= 0", false;
        } else if (flag == "--dt") {
            if (!needValue()) return false;
            // Written as !(dt > 0) rather than dt <= 0 so that NaN, which fails every comparison,
            // is refused too. Refusing 0 keeps it free to mean "not given".
            if (!ParseNumber(value, o.dt) || !(o.dt > 0.f) || o.dt > 1.f)
                return error = "--dt needs seconds in (0, 1]", false;
        } else if (flag == "--seed") {
            if (!needValue()) return false;
            if (!ParseNumber(value, o.seed)) return error = "--seed needs a whole number", false;
            // Tells "--seed 0" apart from no seed at all, since both leave 0 in `seed`.
            o.seeded = true;
        } else if (flag == "--data") {
            if (!needValue()) return false;
            o.dataFile = value;
        } else if (flag == "--data-dir") {
            if (!needValue()) return false;
            o.dataDir = value;
        } else if (flag == "--trace") {
            if (!needValue()) return false;
            o.traceFile = value;
        } else if (flag == "--validate") {
            if (!needValue()) return false;
            o.validateFile = value;
        } else if (flag == "--screenshot") {
            if (!needValue()) return false;
            o.screenshotFile = value;
        } else if (flag == "--assets") {
            if (!needValue()) return false;
            o.assetsDir = value;
        } else if (flag == "--record") {
            if (!needValue()) return false;
            o.recordFile = value;
        } else if (flag == "--replay") {
            if (!needValue()) return false;
            o.replayFile = value;
        } else if (flag == "--size") {
            if (!needValue()) return false;
            if (!ParseSize(value, o.width, o.height))
                return error = "--size needs WIDTHxHEIGHT in whole pixels, each 120..8192 (e.g. 540x960)", false;
        } else if (flag == "--language") {
            if (!needValue()) return false;
            o.language = value;
            if (o.language != "en" && o.language != "cn") return error = "--language needs en or cn", false;
        } else if (flag == "--show") {
            if (!needValue()) return false;
            o.show = value;
        } else if (flag == "--frame-times") {
            if (!needValue()) return false;
            o.frameTimesFile = value;
        } else if (flag == "--msaa") {
            if (!needValue()) return false;
            // The word is tried before the number. Typing "-1" or "-2" parses but fails the list
            // of allowed values, so the two special constants cannot be entered as numbers.
            if (std::strcmp(value, "auto") == 0)
                o.msaa = Options::kMsaaAuto;
            else if (!ParseNumber(value, o.msaa) || (o.msaa != 0 && o.msaa != 2 && o.msaa != 4))
                return error = "--msaa needs 0, 2, 4 or auto", false;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
            // The count is optional: a following whole number is it, anything else is the next flag.
            int levels = 0;
            // "--autoplay 3" takes the 3 and steps over it; in "--autoplay --seed 7" the next word
            // is no number, so `i` stays put and autoplayLevels keeps -1, meaning all levels.
            if (i + 1 < argc && ParseNumber(argv[i + 1], levels)) {
                if (levels < 1) return error = "--autoplay needs a number of levels >= 1", false;
                o.autoplayLevels = levels;
                ++i;
            }
        } else if (flag == "--bot-reaction") {
            if (!needValue()) return false;
            if (!ParseNumber(value, o.botReactionMs) || !(o.botReactionMs >= 0.f) || o.botReactionMs > 10000.f)
                return error = "--bot-reaction needs milliseconds in [0, 10000]", false;
        } else if (flag == "--bot-miss") {
            if (!needValue()) return false;
            if (!ParseNumber(value, o.botMiss) || !(o.botMiss >= 0.f) || o.botMiss > 1.f)
                return error = "--bot-miss needs a share in [0, 1]", false;
        } else {
            // A bare word with no dashes ends up here as well, as no positional arguments are
            // taken.
            error = "unknown option: " + flag;
            return false;
        }
    }
    if (o.headless && !o.screenshotFile.empty()) {
        error = "--screenshot draws a window's picture: it cannot go with --headless";
        return false;
    }
    // A positive `dt` proves the flag was given, because the loop accepts no other value.
    if (!o.replayFile.empty() && o.dt > 0.f) {
        error = "--replay takes each frame's time from its file: it cannot go with --dt";
        return false;
    }
    if (o.autoplay && !o.replayFile.empty()) {
        error = "--autoplay plays by itself: it cannot go with --replay";
        return false;
    }
    // Giving either flag as 0 passes without --autoplay, as it equals the default.
    if (!o.autoplay && (o.botReactionMs > 0.f || o.botMiss > 0.f)) {
        error = "--bot-reaction and --bot-miss tune --autoplay: give it too";
        return false;
    }
    if (!o.show.empty() && o.autoplay) {
        error = "--show opens a screen by itself: it cannot go with --autoplay";
        return false;
    }
    // The empty test comes first because with neither flag given both names are empty, and so
    // equal.
    if (!o.replayFile.empty() && o.replayFile == o.recordFile) {
        error = "--record would overwrite the file --replay reads";
        return false;
    }
    return true;
}

}  // namespace app
