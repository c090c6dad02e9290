// The background volleys: who shoots, under which origin, how many, how they fly and fade, and what clears
// them. The fixture's first sub-wave starts its volleys at the start of play; each volley waits its delay
// (0.25 s), then its shooters shoot, 0.1 s apart.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ClipPlayer.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "tests/game/combat/WaveKit.h"

namespace {

using wavekit::json;
using wavekit::kDt;
using wavekit::WaveWorld;

/// The fixture with the squad `enemys` and volley 1 changed by `volley`.
WaveWorld Squad(std::vector<int> enemys, const std::function<void(json&)>& volley,
                const std::function<void(json&)>& more = {}) {
    // Captured by value, so the edit keeps its own copy of the squad and of both callbacks after
    // Squad has returned. The order matters to callers: `more` runs last and can override what
    // `volley` set.
    return WaveWorld([=](json& d) {
        d["levels"][0]["enemys"] = enemys;
        volley(d["backgroundArrows"][0]);
        if (more) more(d);
    });
}

// One entry for each arrow or fruit that left, in trace order. The fields are copied before "t" is
// added, so the trace stays unchanged; "t" counts game seconds from w.t0, not from the boot.
std::vector<json> Volleys(const WaveWorld& w) {
    std::vector<json> out;
    for (const engine::TraceEvent& e : w.g.world->trace().Of("volley")) {
        json f = e.fields;
        f["t"] = e.gameTime - w.t0;
        out.push_back(f);
    }
    return out;
}

engine::Node* Origin(const WaveWorld& w, const char* name) { return w.spawner()->node().Find(name); }

}  // namespace

// Volley 1 has area "2", so in the squad 1, 2, 2 the members at index 1 and 2 shoot and the 1
// never does. The shots come at about 0.35, 0.45, 0.55 and so on up to 0.85 s, plus what the waits
// lose to whole frames.
TEST(Volley, EachShooterOfTheAreaShootsEveryRoundATenthOfASecondApart) {
    WaveWorld w = Squad({1, 2, 2}, [](json& v) { v["count"] = 3; });
    w.BootAndStart();
    w.RunUntil(0.25);  // the volley's delay: the first shooter draws
    // Index 1 is the squad's first 2; the member at index 0 would not be drawing.
    engine::Node* first = w.g.world->Find("Enemys_Location")->GetChild(1);
    EXPECT_TRUE(first->GetChild(1)->GetChild(0)->GetComponent<engine::ClipPlayer>()->IsPlaying("shoot"));
    EXPECT_TRUE(Volleys(w).empty()) << "its arrow leaves 0.1 s later";
    w.RunUntil(1.5);
    const std::vector<json> shots = Volleys(w);
    ASSERT_EQ(shots.size(), 6u) << "3 rounds of 2 shooters";
    std::vector<int> shooters;
    for (size_t i = 0; i < shots.size(); ++i) {
        shooters.push_back(shots[i]["shooter"]);
        EXPECT_EQ(shots[i]["parent"], "RightBackgroundOrigin");
        if (i == 0)
            EXPECT_NEAR(shots[i]["t"].get<double>(), 0.35, kDt);
        else {
            // A wait ends on the first frame at or after its time, so a gap may be up to a frame
            // longer than 0.1 s but never shorter; 1e-6 only absorbs rounding.
            const double gap = shots[i]["t"].get<double>() - shots[i - 1]["t"].get<double>();
            EXPECT_GE(gap, 0.1 - 1e-6);
            EXPECT_LT(gap, 0.1 + kDt) << "#" << i;
        }
    }
    EXPECT_EQ(shooters, (std::vector<int>{1, 2, 1, 2, 1, 2})) << "alternating, in the squad's order";
    // All six are still there at 1.5 s, since even the first, made at 0.35 s, is removed only 3.5
    // s after its take-off.
    EXPECT_EQ(Origin(w, "RightBackgroundOrigin")->childCount(), 6);
}

TEST(Volley, TheAreaNamesTheShooterAndTheOrigin) {
    struct Case {
        std::vector<int> enemys;
        const char* area;
        int shots;
        const char* origin;
    };
    // The area does two jobs: it is compared with each squad member's id to pick the shooters, and
    // it picks the origin they shoot under. "03" equals 3 as a number but not as text, so nobody
    // shoots.
    const Case cases[] = {
        {{1, 2, 3}, "left", 0, nullptr},  // no enemy is called "left"
        {{1, 2, 3}, "center", 0, nullptr},
        {{7}, "7", 1, "RightBackgroundOrigin"},  // any other text: the right origin
        {{1, 2, 3}, "3", 1, "RightBackgroundOrigin"},
        {{1, 2, 3}, "03", 0, nullptr},  // the id's own decimal text, exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        WaveWorld w = Squad(c.enemys, [&](json& v) { v["area"] = c.area; });
        w.BootAndStart();
        w.RunUntil(1.0);
        const std::vector<json> shots = Volleys(w);
        ASSERT_EQ(static_cast<int>(shots.size()), c.shots);
        // With no shots this loop has no turns, so the null origin of those cases is never
        // compared.
        for (const json& s : shots) EXPECT_EQ(s["parent"], c.origin);
    }
    // No squad member can carry the id "left" or "center", so those two origins never show in a
    // shot; the lookup is asked directly instead.
    WaveWorld w;
    w.Boot();
    EXPECT_EQ(w.spawner()->FindBackgroundParent("left"), Origin(w, "LeftBackgroundOrigin"));
    EXPECT_EQ(w.spawner()->FindBackgroundParent("center"), Origin(w, "CenterBackgroundOrigin"));
    EXPECT_EQ(w.spawner()->FindBackgroundParent("7"), Origin(w, "RightBackgroundOrigin"));
    // Emptied first, so that the last line of the log can only come from the call with the empty
    // area.
    engine::Log::Clear();
    EXPECT_EQ(w.spawner()->FindBackgroundParent(""), nullptr);
    EXPECT_EQ(engine::Log::Recent().back().severity, engine::LogSeverity::Error);
}

TEST(Volley, IdsBelowOneSelectTheFirstVolley) {
    WaveWorld w = Squad(
        {1, 2, 3}, [](json&) {},
        [](json& d) {
            // Neither 0 nor -4 is a valid id, counted from 1; both must fall to volley 1, whose
            // area is "2". The delays pair up with the ids by position, so the shots leave at 0.25
            // + 0.1 = 0.35 s and 0.5 + 0.1 = 0.6 s.
            d["subWaves"][0]["backgroundArrows"] = json::array({0, -4});
            d["subWaves"][0]["backgroundArrowsDelay"] = json::array({0.25, 0.5});
        });
    w.BootAndStart();
    w.RunUntil(1.0);
    const std::vector<json> shots = Volleys(w);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]["area"], "2");
    EXPECT_EQ(shots[1]["area"], "2");
    EXPECT_NEAR(shots[1]["t"].get<double>(), 0.6, kDt) << "each with its own delay";
}

TEST(Volley, ASubWaveWithoutVolleysLogsItAndShootsNothing) {
    // Cleared before the world exists, so the count below covers this run alone.
    engine::Log::Clear();
    WaveWorld w = Squad(
        {1, 2, 3}, [](json&) {},
        [](json& d) {
            d["subWaves"][0]["backgroundArrows"] = json::array();
            d["subWaves"][0]["backgroundArrowsDelay"] = json::array();
        });
    w.BootAndStart();
    int errors = 0;
    // The text must match to the letter, and exactly once: a line repeated every frame would fail
    // as surely as a missing one.
    for (const engine::LogLine& line : engine::Log::Recent())
        errors += line.text == "subWaveData.backgroundArrows == null || subWaveData.backgroundArrows.Length == 0";
    EXPECT_EQ(errors, 1);
    w.RunUntil(1.0);
    EXPECT_TRUE(Volleys(w).empty());
}

// The flight: no collision, opaque when made, then nearly straight up at its speed (a slow one's replaced),
// fading by a step per frame, removed 3.5 s after it takes off.
TEST(Volley, AProjectileRisesFadesAndGoes) {
    struct Case {
        float speed;
        float low, high;  // the speed it flies at
    };
    // Speed 2 is replaced by one between 3 and 5; 3 is the lowest that is kept, so low and high
    // are the same there, as for 12.
    for (const Case& c : {Case{2.f, 3.f, 5.f}, Case{3.f, 3.f, 3.f}, Case{12.f, 12.f, 12.f}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        WaveWorld w = Squad({1, 2, 3}, [&](json& v) { v["speed"] = c.speed; });
        w.BootAndStart();
        w.RunUntil(0.35);
        engine::Node* origin = Origin(w, "RightBackgroundOrigin");
        ASSERT_EQ(origin->childCount(), 1);
        // A Ref turns false when its node is destroyed, which the last check needs; a raw pointer
        // would dangle by then.
        engine::Ref<engine::Node> go = origin->GetChild(0);
        for (engine::Collider* col : go->GetComponentsInChildren<engine::Collider>(true)) EXPECT_FALSE(col->enabled());
        const engine::Vec3 made = go->position();
        const engine::Vec3 muzzle = w.g.world->Find("Enemys_Location")->GetChild(1)->FindDeep("paotai_2")->position();
        EXPECT_NEAR(glm::length(made - muzzle), 0.f, 1e-4f) << "at its shooter's launch point";
        auto* part = go->GetChild(0)->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(part->material().color.w, 1.f);
        int waited = 0;
        while (go->position() == made && waited++ < 64) w.Frames(1);  // the pause before take-off, <= 0.5 s
        ASSERT_NE(go->position(), made);
        const double takeOff = w.Now();
        // The frame that ended the loop already moved the projectile, so the take-off is known to
        // within one frame.
        const engine::Vec3 a = go->position();
        w.Frames(1);
        const engine::Vec3 step = go->position() - a;
        const float speed = glm::length(step) / kDt;
        EXPECT_GE(speed, c.low - 1e-3f);
        EXPECT_LE(speed, c.high + 1e-3f);
        EXPECT_GT(step.y / glm::length(step), std::cos(10.f / 57.2958f) - 1e-4f) << "within 10 degrees of up";
        // Two steps by now, the take-off frame's and the one just run: 1 - 2 x 0.009 = 0.982. The
        // pause before them must not fade it.
        EXPECT_NEAR(part->material().color.w, 1.f - 2 * 0.009f, 1e-5f) << "0.009 a frame";
        for (auto* r : go->GetChild(0)->GetComponentsInChildren<engine::MeshRenderer>(true))
            EXPECT_EQ(r->material().color.w, part->material().color.w) << "every part of the model";
        w.RunUntil(takeOff + 3.4);
        EXPECT_TRUE(go) << "still there, long invisible";
        // At 0.009 a frame the alpha is used up after 112 frames; exactly 0 shows that it stops
        // there and does not go negative.
        EXPECT_EQ(part->material().color.w, 0.f);
        w.RunUntil(takeOff + 3.5 + 2 * kDt);
        EXPECT_FALSE(go);
    }
}

TEST(Volley, AFruitLevelShootsFruitThatFadeTheirOwnRenderer) {
    WaveWorld w = Squad({1, 2, 3}, [](json&) {});
    w.g.prefs().SetInt("Level", 3);  // fruit; its squad is the packaged 1, 2, 3
    w.BootAndStart();
    w.RunUntil(0.35);
    engine::Node* origin = Origin(w, "RightBackgroundOrigin");
    ASSERT_EQ(origin->childCount(), 1);
    engine::Ref<engine::Node> go = origin->GetChild(0);
    EXPECT_NE(go->name.find("Background"), std::string::npos);
    // Fruit carry the renderer on their own node, where an arrow has it on its first child, so the
    // fade has to find it in a different place.
    auto* own = go->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(own, nullptr);
    const engine::Vec3 made = go->position();
    while (go->position() == made) w.Frames(1);
    w.Frames(1);
    // Fruit fade more slowly than arrows: 1 - 2 x 0.008 = 0.984 after the take-off frame and one
    // more.
    EXPECT_NEAR(own->material().color.w, 1.f - 2 * 0.008f, 1e-5f);
}

TEST(Volley, StoppingTheSpawnerClearsTheVolleysForGood) {
    WaveWorld w = Squad({1, 2, 2}, [](json& v) { v["count"] = 3; });
    w.BootAndStart();
    // In the middle of the volley: the first shots, due from 0.35 s, are in the air, and the rest
    // of the six are still to come.
    w.RunUntil(0.5);
    ASSERT_GT(Origin(w, "RightBackgroundOrigin")->childCount(), 0);
    engine::Ref<engine::Node> shot = Origin(w, "RightBackgroundOrigin")->GetChild(0);
    w.spawner()->Stop();
    EXPECT_FALSE(shot);
    // The origins go along with their arrows, so both references are empty from here on.
    EXPECT_FALSE(w.spawner()->rightOrigin);
    EXPECT_FALSE(w.spawner()->leftOrigin);
    // Counted after the stop; a shooting routine that had survived it would add shots by 3 s, as
    // the sixth was due at about 0.85 s.
    const size_t before = Volleys(w).size();
    w.RunUntil(3.0);
    EXPECT_EQ(Volleys(w).size(), before) << "the rest of the volley never comes";
    w.spawner()->DestroyBackgroundArrows();  // again: nothing left to remove
}
