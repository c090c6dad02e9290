// The feedback in whole levels played by the bot through the program's headless loop: the throw's trail,
// each strike's knock, burst and punch and each figure's landing, in their frames; and a run of several
// levels, deaths and revives among them, whose game events are the same with the feedback and without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/game/bot/Autoplay.h"
#include "tests/game/feedback/FeedbackKit.h"

using bottest::Autoplay;
using fxkit::Fx;
using fxkit::FxAt;

namespace {

// The frame of the first camera event of `move` in `phase`.
long long CameraFrame(const engine::Trace& trace, const char* move, const char* phase) {
    for (const auto& e : trace.Of("camera"))
        if (e.fields["move"] == move && e.fields["phase"] == phase) return e.frame;
    return -1;
}

}  // namespace

TEST(FeedbackRun, TheThrowTrailsAndEachStrikeKnocksBurstsAndPunchesInItsFrame) {
    Autoplay a(bottest::Levels(1));
    ASSERT_TRUE(a.Run());
    const engine::Trace& trace = a.g.world->trace();
    ASSERT_EQ(trace.Of("throw").size(), 1u);
    const long long thrown = trace.Of("throw").front().frame;
    EXPECT_TRUE(FxAt(trace, thrown, "shield_trail"));
    EXPECT_TRUE(FxAt(trace, thrown, "sound", "shieldThrow"));
    EXPECT_TRUE(FxAt(trace, thrown, "sound", "shieldSpin")) << "the whirr of the flight";

    std::map<int, long long> firstStrike;
    long long lastStrike = 0;
    int strikes = 0;
    for (const auto& e : trace.Of("enemy")) {
        if (e.fields["action"] != "hit") continue;
        ++strikes;
        const int id = e.fields["id"];
        firstStrike.emplace(id, e.frame);
        lastStrike = e.frame;
        bool burst = false;
        for (const auto& b : Fx(trace, "impact_burst")) burst |= b.frame == e.frame && b.fields["id"] == id;
        EXPECT_TRUE(burst) << "member " << id << " at frame " << e.frame;
        EXPECT_TRUE(FxAt(trace, e.frame, "camera_punch"));
        EXPECT_TRUE(FxAt(trace, e.frame, "sound", "impactKnock")) << "a heavy wooden knock";
    }
    ASSERT_GT(strikes, 0);
    EXPECT_EQ(Fx(trace, "impact_burst").size(), static_cast<size_t>(strikes));
    // Each member falls once, landing 0.6 s of game time (36 frames, 37 where the frame times' sum falls
    // short) after the shield first strikes him.
    const auto landings = Fx(trace, "fall_dust");
    ASSERT_EQ(landings.size(), firstStrike.size());
    std::vector<long long> struck;
    for (const auto& [id, frame] : firstStrike) struck.push_back(frame);
    std::sort(struck.begin(), struck.end());
    for (size_t i = 0; i < landings.size(); ++i) {
        EXPECT_GE(landings[i].frame - struck[i], 36);
        EXPECT_LE(landings[i].frame - struck[i], 37);
        EXPECT_TRUE(FxAt(trace, landings[i].frame, "sound", "bodyFall"));
    }

    const auto over = Fx(trace, "flight_end");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_GT(over.front().frame, lastStrike);
    EXPECT_TRUE(FxAt(trace, over.front().frame, "sound", "shieldAway"));
    EXPECT_EQ(Fx(trace, "sound", "squadDown").size(), 1u) << "the squad is down";
    EXPECT_TRUE(FxAt(trace, CameraFrame(trace, "back", "cut"), "sound", "cameraSwish"));
    EXPECT_TRUE(FxAt(trace, CameraFrame(trace, "pullback", "begin"), "sound", "warriorSteps"))
        << "in step with the run";
}

// The bot, letting some projectiles through, dies, revives, loses and wins over three levels: every
// event of the game but the feedback's own lines is the same, frame for frame, with the feedback and without.
TEST(FeedbackRun, TheSameRunsGameEventsAreEqualWithTheFeedbackAndWithout) {
    auto play = [](bool feedback) {
        BotOptions options = bottest::Levels(3);
        options.missChance = 0.15f;
        Autoplay a(options);
        a.g.feedback = feedback;
        EXPECT_TRUE(a.Run());
        return a.Events();
    };
    const std::vector<engine::TraceEvent> with = play(true), without = play(false);
    const auto a = fxkit::GameEvents(with), b = fxkit::GameEvents(without);
    EXPECT_EQ(b.size(), without.size()) << "no feedback without it";
    ASSERT_GT(with.size(), a.size());
    for (const char* moment : {"death", "countdown", "throw", "screen"}) {
        int n = 0;
        for (const auto& e : a) n += e.event == moment;
        EXPECT_GT(n, 0) << "the run has a " << moment;
    }
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].event, b[i].event) << "event " << i << " at frame " << a[i].frame;
        ASSERT_EQ(a[i].frame, b[i].frame) << a[i].event;
        EXPECT_EQ(a[i].gameTime, b[i].gameTime) << a[i].event;
        EXPECT_EQ(a[i].realTime, b[i].realTime) << a[i].event;
        const bool clock =
            a[i].event == "store" && a[i].fields["key"].get<std::string>().find("login") != std::string::npos;
        if (!clock) {
            EXPECT_EQ(a[i].fields, b[i].fields) << a[i].event << " at frame " << a[i].frame;
        }
    }
}
