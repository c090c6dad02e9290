// The program: parses the flags, opens the store, and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;  // run until closed
    float dt = 1.f / 60.f;
    unsigned seed = 0;
    bool seeded = false;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", flag);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            o.frames = std::atoll(v);
        } else if (a == "--dt") {
            const char* v = value("--dt");
            if (!v) return false;
            o.dt = std::strtof(v, nullptr);
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v) return false;
            o.seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
            o.seeded = true;
        } else {
            std::fprintf(stderr, "unknown option: %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) return 2;
    engine::World world;
    if (options.seeded) world.random().Seed(options.seed);
    long long frames = options.frames < 0 ? 600 : options.frames;
    for (long long i = 0; i < frames; ++i) world.Frame(options.dt);
    engine::LogInfo("ran ", world.time().frameCount(), " frames");
    return 0;
}
