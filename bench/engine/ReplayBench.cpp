// Reading a long input recording as a replay plays it: frames per second, and the memory the process
// takes beyond what it had before (its peak resident size grows by about one line's worth whatever
// the recording's length).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/InputRecording.h"

namespace {

// The process's peak resident size in kilobytes, as Linux reports it.
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

std::filesystem::path WriteRecording(long frames) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bulwark-replay-bench-" + std::to_string(frames) + ".jsonl");
    std::FILE* out = std::fopen(file.c_str(), "w");
    std::fputs("{\"format\":\"bench-input\",\"version\":1}\n", out);
    for (long i = 0; i < frames; ++i) std::fputs("{\"dt\":0.016}\n", out);
    std::fclose(out);
    return file;
}

}  // namespace

// One iteration plays a whole recording of the given number of minimal frames.
static void BM_ReplayReadThrough(benchmark::State& state) {
    const long frames = state.range(0);
    const std::filesystem::path file = WriteRecording(frames);
    const long before = PeakResidentKb();
    engine::Input input;
    for (auto _ : state) {
        std::string error;
        auto player = engine::InputPlayer::Load(file, "bench-input", error);
        float dt = 0.f;
        while (player && player->PlayNext(input, dt)) {
        }
    }
    state.counters["peak_growth_kb"] = static_cast<double>(PeakResidentKb() - before);
    state.SetItemsProcessed(state.iterations() * frames);
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReplayReadThrough)->Arg(100000)->Arg(2000000)->Unit(benchmark::kMillisecond);
