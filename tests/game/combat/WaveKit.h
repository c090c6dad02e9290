#pragma once
// What the wave and volley tests share: the play scene on the small schedule of fixtures/waves.json (merged
// over the packaged game data), run in frames of 1/64 s so that every time of the schedule falls on a frame
// exactly, and readers of the spawner's trace with times counted from the start of play.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/trace/Trace.h"
#include "game/combat/ArrowSpawner.h"
#include "game/core/GameManager.h"
#include "tests/game/GameTestKit.h"

namespace wavekit {

using json = nlohmann::json;

inline constexpr float kDt = 1.f / 64.f;
/// Less than a frame: every wait of the schedule ends on the frame of its exact time.
inline constexpr double kSlack = 0.5 * kDt;

/// The fixture's tables replace the packaged ones of the same names.
inline json Fixture() {
    std::ifstream in(std::string(WAVE_FIXTURES) + "/waves.json");
    return json::parse(in);
}

class WaveWorld {
public:
    /// `edit` changes the merged data further.
    explicit WaveWorld(const std::function<void(json&)>& edit = {}) {
        g.UseData([&](json& data) {
            const json fixture = Fixture();
            for (auto& [table, rows] : fixture.items()) data[table] = rows;
            if (edit) edit(data);
        });
    }
    /// Boots the scene (with whatever the test stored first) and runs its first frames.
    void Boot() {
        g.Boot();
        Frames(2);
    }
    /// Boots and starts play now.
    void BootAndStart() {
        Boot();
        g.gm()->GameStart();
        MarkStart();
    }
    /// Counts times from now.
    void MarkStart() { t0 = g.world->time().time(); }
    void Frames(int n) { g.Frames(n, kDt); }
    /// Runs until `seconds` after the start of play.
    void RunUntil(double seconds) {
        while (g.world->time().time() - t0 < seconds - 1e-9) g.world->Frame(kDt);
    }
    double Now() const { return g.world->time().time() - t0; }

    /// The times of the trace events of `kind` that `match` accepts, from the start of play.
    std::vector<double> Times(const char* kind, const std::function<bool(const json&)>& match = {}) const {
        std::vector<double> out;
        for (const engine::TraceEvent& e : g.world->trace().Of(kind))
            if (!match || match(e.fields)) out.push_back(e.gameTime - t0);
        return out;
    }
    /// The "wave" events of one action.
    std::vector<json> Waves(const std::string& action) const {
        std::vector<json> out;
        for (const engine::TraceEvent& e : g.world->trace().Of("wave"))
            if (e.fields["action"] == action) {
                json f = e.fields;
                f["t"] = e.gameTime - t0;
                out.push_back(f);
            }
        return out;
    }
    ArrowSpawner* spawner() const { return g.gm()->arrowSpawner.get(); }

    testkit::GameWorld g;
    double t0 = 0.0;
};

/// Each time of `actual` within kSlack of the same place in `expected`, none missing or extra.
inline void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], kSlack) << "#" << i;
}

}  // namespace wavekit
