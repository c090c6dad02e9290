// The spawner's schedule, read from the trace and the HUD of a headless play scene on the fixture's small
// schedule. Sub-wave interval I = 1 s, wave interval 2.5 s:
//   wave 0: sub-waves of largest delays 0.5 and 0.25 (sumDelay 0.75, maxTime 2)
//   wave 1: one sub-wave whose delays are all negative (largest 0)
//   wave 2: sub-waves of largest delays 0.5 and 0 (sumDelay 0.5, maxTime 2); its creations wait 2 s
// so, from the start of play, wave 1 starts at 0.75 + 2 + 2.5 = 5.25 and wave 2 at 5.25 + 1 + 2.5 + 3 = 11.75.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Node.h"
#include "game/combat/Character.h"
#include "game/combat/Projectile.h"
#include "game/combat/Warrilor.h"
#include "game/ui/Picture.h"
#include "game/ui/PlayUI.h"
#include "tests/game/combat/WaveKit.h"

namespace {

using wavekit::ExpectTimes;
using wavekit::json;
using wavekit::WaveWorld;

auto Element(const char* name) {
    return [name](const json& f) { return f["element"] == name; };
}
auto Shown(const char* name, bool shown) {
    return [name, shown](const json& f) { return f["element"] == name && f.value("shown", !shown) == shown; };
}

std::vector<double> TimesOf(const std::vector<json>& events) {
    std::vector<double> out;
    for (const json& e : events) out.push_back(e["t"]);
    return out;
}

float Bar(const WaveWorld& w) { return w.g.gm()->playUI->progressimg->fillAmount(); }

}  // namespace

TEST(WaveSchedule, SubWavesCreationsFlagsAndWavesComeAtTheirTimes) {
    WaveWorld w;
    w.BootAndStart();
    w.RunUntil(18.0);

    ExpectTimes(TimesOf(w.Waves("wave")), {0.0, 5.25, 11.75}, "each wave after sumDelay + maxTime + interval (+3)");
    // Sub-wave k at (k + 1) * I + D0 + ... + D(k-1) from its wave's start.
    const std::vector<json> sub = w.Waves("subWave");
    ExpectTimes(TimesOf(sub), {1.0, 2.5, 6.25, 12.75, 14.25}, "sub-waves scheduled");
    std::vector<double> createIn;
    for (const json& s : sub) createIn.push_back(s["createIn"]);
    EXPECT_EQ(createIn, (std::vector<double>{1, 1, 1, 2, 2})) << "2 s in the third wave";
    const std::vector<json> made = w.Waves("create");
    ExpectTimes(TimesOf(made), {2.0, 3.5, 7.25, 14.75, 16.25}, "projectiles created");
    std::vector<int> counts, ids;
    for (const json& m : made) {
        counts.push_back(m["count"]);
        ids.push_back(m["id"]);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5})) << "no sub-wave lost or doubled";
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 2, 1, 1}));

    // The flag at I + sumDelay + maxTime; 1 s later praise (after the first wave only), warning (after the
    // second) and curWave; the throw 1 s after the third wave's.
    ExpectTimes(w.Times("hud", Element("flag")), {3.75, 7.25, 15.25}, "flags");
    ExpectTimes(TimesOf(w.Waves("end")), {4.75, 8.25, 16.25}, "curWave moves on");
    ExpectTimes(w.Times("hud", Shown("praise", true)), {4.75}, "praise shown");
    ExpectTimes(w.Times("hud", Shown("praise", false)), {8.25}, "praise hidden");
    ExpectTimes(w.Times("hud", Shown("warning", true)), {8.25}, "warning shown");
    ExpectTimes(w.Times("hud", Shown("warning", false)), {11.75}, "warning hidden as the last wave starts");
    ExpectTimes(w.Times("phase", [](const json& f) { return f["phase"] == "ThrowShield"; }), {17.25}, "throw phase");
    ExpectTimes(TimesOf(w.Waves("finish")), {17.25}, "finish");

    // What the throw phase shows: the overview camera, the throw guide, no wave bar.
    PlayUI* hud = w.g.gm()->playUI;
    EXPECT_TRUE(hud->arrowGui->activeSelf());
    EXPECT_FALSE(hud->progressBg->activeSelf());
    EXPECT_EQ(Bar(w), 0.f);
    EXPECT_EQ(w.g.world->trace().Of("camera").back().fields["move"], "overview");
    EXPECT_EQ(w.g.gm()->curWave, 3);
    EXPECT_EQ(w.g.prefs().GetInt("Revenge", -1), 0);
    EXPECT_EQ(w.g.prefs().GetInt("LastWave", -1), 0);
}

TEST(WaveSchedule, ProjectilesAreMadeUnderTheSpawnerFromTheSubWavesArrows) {
    WaveWorld w;
    w.BootAndStart();
    w.RunUntil(3.5);
    std::vector<std::string> names, kinds;
    std::vector<double> delays, angles;
    for (const engine::TraceEvent& e : w.g.world->trace().Of("spawn")) {
        names.push_back(e.fields["name"]);
        kinds.push_back(e.fields["kind"]);
        delays.push_back(e.fields["delay"]);
        angles.push_back(e.fields["angle"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"projectile0", "projectile1", "projectile0"}));
    EXPECT_EQ(kinds, (std::vector<std::string>{"arrow", "arrow", "fireArrow"})) << "sub-wave 2 burns";
    EXPECT_EQ(delays, (std::vector<double>{0.0, 0.5, 0.25}));
    EXPECT_EQ(angles, (std::vector<double>{-30.0, 30.0, 0.0}));
    int under = 0;
    for (auto& child : w.spawner()->node().children()) under += child->GetComponent<Projectile>() ? 1 : 0;
    EXPECT_EQ(under, 3);
}

// The bar: each wave a third, each sub-wave its share of it, filled over the sub-wave's delay + interval.
TEST(WaveSchedule, TheWaveBarFillsBySubWaveAndHoldsAtEachWavesEnd) {
    WaveWorld w;
    w.BootAndStart();
    struct Point {
        double at;
        float value;
        const char* what;
    };
    const Point points[] = {
        {1.0, 0.f, "wave 0's first sub-wave at timer 0"},
        {1.75, 1.f / 12.f, "halfway through its 1.5 s"},
        {3.125, 0.25f, "halfway through the second sub-wave's 1.25 s"},
        {3.75, 1.f / 3.f, "the end of wave 0: 1/W"},
        {6.0, 1.f / 3.f, "held while wave 1 waits"},
        {6.75, 0.5f, "halfway through wave 1's only sub-wave"},
        {13.5, 0.75f, "halfway through wave 2's first sub-wave"},
        {15.25, 1.f, "the end of the last wave"},
        {16.5, 1.f, "held until the throw"},
    };
    for (const Point& p : points) {
        w.RunUntil(p.at);
        EXPECT_NEAR(Bar(w), p.value, 1e-4f) << p.what << " (" << p.at << " s)";
    }
    ExpectTimes(w.Times("hud", Shown("progress", true)), {1.0}, "the bar shows after the first pause");
    std::vector<float> rests;
    for (const engine::TraceEvent& e : w.g.world->trace().Of("hud"))
        if (e.fields["element"] == "progress" && !e.fields.contains("shown")) rests.push_back(e.fields["value"]);
    ASSERT_EQ(rests.size(), 3u) << "one rest at each wave's end";
    EXPECT_NEAR(rests[0], 1.f / 3.f, 1e-4f);
    EXPECT_NEAR(rests[1], 2.f / 3.f, 1e-4f);
    EXPECT_NEAR(rests[2], 1.f, 1e-4f);
}

// Out-of-range sub-wave indices read the nearest sub-wave: the first frame after a reset reads index -1.
TEST(WaveSchedule, TheBarReadsTheFirstSubWaveForIndexMinusOne) {
    WaveWorld w;
    w.BootAndStart();
    w.RunUntil(1.5);
    ArrowSpawner* s = w.spawner();
    GameManager* gm = w.g.gm();
    gm->curSubWave = 1;  // a fresh count under running timers, as a second fight makes it
    s->timer = 0.3f;
    const float atZero = s->CaluProgressVelocity(0);
    EXPECT_EQ(s->CaluProgressVelocity(-1), atZero);
    EXPECT_NEAR(atZero, 0.f - 1.f / 2.f / 3.f + 0.3f * (1.f / 6.f) / 1.5f, 1e-6f);
    EXPECT_EQ(s->CaluProgressVelocity(7), s->CaluProgressVelocity(1));
    w.Frames(1);  // the frame's own update reads index -1 too
    EXPECT_TRUE(std::isfinite(Bar(w)));
}

TEST(WaveSchedule, ACoinLevelRunsItsWavesWithoutAProjectile) {
    WaveWorld w;
    w.g.prefs().SetInt("Level", 2);
    w.BootAndStart();
    w.RunUntil(18.0);
    EXPECT_EQ(w.g.world->trace().Of("spawn").size(), 0u);
    EXPECT_EQ(w.g.world->trace().Of("volley").size(), 0u);
    for (const json& m : w.Waves("create")) EXPECT_EQ(m["count"], 0);
    EXPECT_EQ(w.g.gm()->gp, GamePhase::ThrowShield) << "the level still goes on to the throw";
}

TEST(WaveSchedule, AFruitLevelThrowsFruit) {
    WaveWorld w;
    w.g.prefs().SetInt("Level", 3);
    w.BootAndStart();
    w.RunUntil(3.5);
    const std::vector<std::string> fruit{"watermelon", "tomato", "grape", "orange"};
    for (const engine::TraceEvent& e : w.g.world->trace().Of("spawn"))
        EXPECT_NE(std::find(fruit.begin(), fruit.end(), e.fields["kind"]), fruit.end()) << e.fields["kind"];
    EXPECT_EQ(w.g.world->trace().Of("spawn").size(), 3u);
}

TEST(WaveSchedule, ALevelOfOneWaveWaitsTheWarningsThreeSecondsFirst) {
    WaveWorld w([](json& d) { d["levels"][0]["waves"] = json::array({2}); });
    w.BootAndStart();
    w.RunUntil(6.0);
    ExpectTimes(TimesOf(w.Waves("wave")), {3.0}, "its only wave is also its last");
    ExpectTimes(TimesOf(w.Waves("subWave")), {4.0}, "one sub-wave goes straight to the last branch");
}

// [SECTION] revives

TEST(WaveSchedule, AReviveReplaysFromTheWaveReached) {
    struct Case {
        int lastWave;
        std::vector<int> flags;  // raised at once
        bool warning;            // shown at once
        std::vector<double> waveStarts;
        int firstWave;
    };
    const Case cases[] = {
        {1, {0}, false, {0.0, 6.5}, 1},  // wave 1 at once; wave 2 after 0 + 1 + 2.5 + 3
        {2, {0, 1}, true, {5.5}, 2},     // wave 2 after waveInterval + 3
        {3, {0, 1}, true, {5.5}, 2},     // a death after the end: the last wave again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("LastWave " + std::to_string(c.lastWave));
        WaveWorld w;
        w.g.prefs().SetInt("Revenge", 1);
        w.g.prefs().SetInt("LastWave", c.lastWave);
        w.g.prefs().SetInt("first_death", 0);
        w.Boot();
        while (w.g.gm()->gp != GamePhase::Play) w.Frames(1);  // a pending revive starts by itself
        w.MarkStart();
        std::vector<int> flags;
        for (const engine::TraceEvent& e : w.g.world->trace().Of("hud"))
            if (e.fields["element"] == "flag") flags.push_back(e.fields["index"]);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(w.g.gm()->playUI->warningBg->node().activeSelf(), c.warning);
        w.RunUntil(25.0);
        const std::vector<json> starts = w.Waves("wave");
        ExpectTimes(TimesOf(starts), c.waveStarts, "wave starts");
        ASSERT_FALSE(starts.empty());
        EXPECT_EQ(starts.front()["wave"], c.firstWave);
        EXPECT_EQ(w.g.gm()->gp, GamePhase::ThrowShield) << "never stuck in play";
        EXPECT_EQ(w.g.prefs().GetInt("Revenge", -1), 0);
    }
}

// [SECTION] stopping

TEST(WaveSchedule, ADeathStopsEverythingTheSpawnerWouldStartAfter) {
    WaveWorld w;
    w.g.prefs().SetInt("first_death", 0);  // no revive offer: time runs on behind the failure screen
    w.BootAndStart();
    w.RunUntil(2.5);  // sub-wave 1 of wave 0 scheduled, its creation pending, wave 1 waiting on the controller
    const size_t spawns = w.g.world->trace().Of("spawn").size();
    auto* victim = w.g.world->Instantiate(w.spawner()->arrowPrefabs[0], &w.spawner()->node());
    w.g.gm()->warrilor->character->TakeArrow(*victim->GetComponent<Projectile>());
    EXPECT_TRUE(w.spawner()->stopped());
    EXPECT_EQ(w.Waves("stop").size(), 1u);
    w.RunUntil(30.0);
    EXPECT_EQ(w.g.world->trace().Of("spawn").size(), spawns) << "no creation after the death";
    EXPECT_EQ(w.Waves("wave").size(), 1u) << "no wave after it";
    EXPECT_EQ(w.Waves("subWave").size(), 2u);
    EXPECT_TRUE(w.Times("hud", Element("flag")).empty());
    EXPECT_TRUE(w.Waves("finish").empty());
    EXPECT_NE(w.g.gm()->gp, GamePhase::ThrowShield);
    EXPECT_FALSE(w.spawner()->leftOrigin) << "the volleys' holders are gone";
    EXPECT_FALSE(w.spawner()->waveStart);
}

#if BULWARK_TEST_CONTROLS  // a test key (TestControlsTest.cpp holds that a build without them has none)
TEST(WaveSchedule, TheAKeyStartsASecondFightThatStopEnds) {
    WaveWorld w;
    w.BootAndStart();
    w.RunUntil(1.5);
    w.g.world->input().KeyPress(engine::Key::A);
    w.Frames(1);
    w.g.world->input().KeyRelease(engine::Key::A);
    EXPECT_EQ(w.Waves("wave").size(), 2u) << "wave 0 again, alongside the first fight";
    w.RunUntil(3.0);
    w.spawner()->Stop();
    const size_t before = w.g.world->trace().Of("wave").size();
    w.RunUntil(20.0);
    EXPECT_EQ(w.g.world->trace().Of("wave").size(), before);
}
#endif
