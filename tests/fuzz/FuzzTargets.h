#pragma once
// The readers that take text from outside the game (the game-data file, a replay file, a language table,
// the store's texts), each wrapped as one entry point that takes any bytes. libFuzzer drives them in the
// fuzz build (scripts/fuzz.sh); the normal suite runs each over its seeds and over every input a fuzzer has
// found (FuzzInputsTest). An entry point aborts, with a line on standard error, when a reader breaks one of
// its own promises; crashes and sanitizer reports are the rest of what the fuzzer looks for.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

/// The game data read, set up and checked as `--validate` and the start-up check do.
int GameData(const uint8_t* data, size_t size);
/// A replay file read and every frame played, with the header's clock turned into the stored time.
int Replay(const uint8_t* data, size_t size);
/// A language table read.
int LanguageTable(const uint8_t* data, size_t size);
/// The same text read as the stored item wallet and as a stored time.
int StoredTexts(const uint8_t* data, size_t size);

/// Silences the engine's log on standard error: a fuzzer runs millions of inputs, most of them refused.
void QuietLog();

/// Stops the run when a reader breaks a promise it makes for every input.
inline void Expect(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

}  // namespace fuzz
