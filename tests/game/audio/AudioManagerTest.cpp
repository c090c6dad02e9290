// The sound manager as its callers see it: what each operation plays on which source, what the sound
// setting lets through, the music across scene loads and the settings switch, random groups, and one
// manager for the whole run.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/log/Log.h"
#include "game/audio/AudioManager.h"
#include "game/content/GameSounds.h"
#include "game/ui/SettingsUI.h"
#include "tests/game/GameTestKit.h"
#include "tests/game/audio/AudioWorld.h"

using audiotest::AudioWorld;

namespace {

// Something to run the lucky-draw jingle on, as the lucky-draw panel does.
struct Panel : engine::Component {};

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Counts only the lines the log still holds, whichever test wrote them, so callers take one count
// before and one after and compare the difference.
long long LinesContaining(const std::string& text) {
    long long n = 0;
    for (const auto& line : engine::Log::Recent()) n += line.text.find(text) != std::string::npos;
    return n;
}

}  // namespace

TEST(AudioGates, SoundOffSilencesEverythingButTheLuckyDrawJingle) {
    struct Case {
        int audio;  // stored "Audio"; -1: never stored
        bool effects, music, run;
    };
    const Case cases[] = {
        {-1, true, true, true},    // the default is on
        {1, true, true, true},     //
        {0, false, false, false},  // off: only the jingle
        {2, true, true, false},    // not 0 lets effects and music through; the run sound wants exactly 1
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("Audio " + std::to_string(k.audio));
        // A new world for each case, because the setting has to be in the store before the manager
        // is built and runs its first frame.
        AudioWorld w(k.audio);
        AudioManager* audio = w.Build();
        auto* panel = w.world->CreateNode("LuckPanel")->AddComponent<Panel>();
        // The manager starts its music in its first frame, so neither check below can hold before
        // this frame has run.
        w.Frames(1);
        EXPECT_EQ(w.MusicPlaying(), k.music);
        EXPECT_EQ(Has(w.Played(), "music"), k.music);

        w.mixer.ClearPlayed();
        audio->Tap();
        audio->Pick();
        audio->Tick();
        audio->PlaySfx(audio->victory);
        // Delayed by 0.3 s, far longer than the single 0.02 s frame run below, yet expected in the
        // list: the mixer records a sound when it is asked for, not when it is first heard.
        audio->PlaySfx(audio->hitEnemy, 0.3f, 1.f);
        audio->PlaySfx(AudioGroup::FireArrowShoot);
        audio->Firework();
        w.Frames(1);
        const std::vector<std::string> effects = w.Played();
        for (const char* clip : {"tap", "pick", "ticking", "victory", "hitEnemy"})
            EXPECT_EQ(Has(effects, clip), k.effects) << clip;
        // The group draws one of its two clips at random, so either name will do.
        EXPECT_EQ(Has(effects, "fireFast1") || Has(effects, "fireFast2"), k.effects);
        // Seven calls, one clip each: tap, pick, tick, victory, hit, one fire arrow and one
        // firework. The exact size also catches a sound that plays twice or one that slips through
        // with the setting at 0.
        EXPECT_EQ(effects.size(), k.effects ? 7u : 0u);

        w.mixer.ClearPlayed();
        // Checked apart from the other effects because its gate differs: with 2 stored, the seven
        // sounds above play and this one does not.
        audio->Run();
        w.Frames(1);
        EXPECT_EQ(w.Played(), k.run ? std::vector<std::string>{"run"} : std::vector<std::string>{});

        // The jingle: its three parts in order, each after the last has sounded out, whatever the setting.
        w.mixer.ClearPlayed();
        // The jingle is a routine that runs on the panel's node, so it advances only while the
        // world's frames run.
        panel->StartRoutine(audio->PlayLuckAudio());
        // 8 s at 0.02 s a frame is 400 frames, which has to be enough for all three parts to
        // start.
        w.Run(8.0);
        EXPECT_EQ(w.Played(), (std::vector<std::string>{"luck1", "luck2", "luck3"}));
        const auto& played = w.mixer.played();
        ASSERT_EQ(played.size(), 3u);
        // The distance between the first two starts, in seconds: 50 frames apart would give 50 x
        // 0.02 = 1.0.
        const double frames = (played[1].frame - played[0].frame) * static_cast<double>(audiotest::kDt);
        // The routine can go on only at a frame, so the second part may start up to one frame off
        // the first clip's length; the 1e-6 takes up rounding.
        EXPECT_NEAR(frames, audio->luckAudios[0]->length(), audiotest::kDt + 1e-6);
    }
}

TEST(AudioManager, EffectsPlayOnTheEffectsSourceDelayedOrOverlapping) {
    AudioWorld w;
    AudioManager* audio = w.Build();
    w.Frames(1);
    // Drops the start of the music from the record, so that played[0] below is the first effect.
    w.mixer.ClearPlayed();
    // Undelayed: one-shots that overlap; the volume is the source's, set by the last sound.
    audio->PlaySfx(audio->arrowHitShield1, 0.f, 0.6f);
    audio->PlaySfx(audio->arrowHitShield2);
    // The second call gave no volume, so the default of 1 has replaced the 0.6 of the first.
    EXPECT_FLOAT_EQ(audio->srcSfx->volume, 1.f);
    // Delayed: the source's own clip, after the delay; a later delayed sound takes its place.
    audio->PlaySfx(audio->hitEnemy, 0.3f, 0.8f);
    audio->PlaySfx(audio->upgrade, 0.5f, 0.9f);
    EXPECT_EQ(audio->srcSfx->clip, audio->upgrade);
    EXPECT_FLOAT_EQ(audio->srcSfx->volume, 0.9f);
    const auto& played = w.mixer.played();
    // All four requests are recorded, including the delayed hit whose place the upgrade sound
    // took; the voices counted further down leave that one out.
    ASSERT_EQ(played.size(), 4u);
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_TRUE(played[1].oneShot);
    EXPECT_FALSE(played[2].oneShot);
    EXPECT_FLOAT_EQ(played[3].delay, 0.5f);
    for (const auto& p : played) EXPECT_EQ(p.source, "AudioManager");
    w.Frames(1);
    EXPECT_EQ(w.mixer.activeVoices(), 3 + 1) << "two one-shots, the one delayed sound left, and the music";
    // One frame is 0.02 s of the 0.5 s delay, so the source counts as playing before anything is
    // heard from it.
    EXPECT_TRUE(audio->srcSfx->isPlaying()) << "the delayed sound is waiting";
}

TEST(AudioManager, GroupsDrawEachOfTheirClipsAndAGroupWithoutClipsSaysSoOnce) {
    AudioWorld w;
    AudioManager* audio = w.Build();
    w.Frames(1);
    struct Case {
        AudioGroup group;
        std::set<std::string> clips;
    };
    const Case cases[] = {
        {AudioGroup::ArrowHitShield,
         {"arrowHitShield1", "arrowHitShield2", "arrowHitShield3", "arrowHitShield4", "arrowHitShield5",
          "arrowHitShield6", "arrowHitShield7", "arrowHitShield8"}},
        {AudioGroup::ArrowShootFlyFast, {"arrowShootFlyFast1", "arrowShootFlyFast2", "arrowShootFlyFast3"}},
        {AudioGroup::ArrowShootUp, {"arrowShootUp1", "arrowShootUp2"}},
        {AudioGroup::FireArrowShoot, {"fireFast1", "fireFast2"}},
    };
    for (const Case& k : cases) {
        w.mixer.ClearPlayed();
        // Forty draws for at most eight clips, enough for each to turn up. With far fewer, a clip
        // could be missed by chance and the comparison below would fail.
        for (int i = 0; i < 40; ++i) {  // no two at once beyond the mixer's voices: let each frame end them
            audio->PlaySfx(k.group);
            w.Frames(1);
        }
        const std::vector<std::string> names = w.Played();
        // The set drops repeats, so the comparison fails both for a clip that was never drawn and
        // for one that belongs to another group.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), k.clips) << "every clip, none other";
    }

    // The text says that the current type has no audio file. It has to match the manager's message
    // exactly, or the difference below stays 0.
    const long long before = LinesContaining("当前类型没有音频文件");
    w.mixer.ClearPlayed();
    // The cast gives a group value that has no clips; three plays of it may add only one line.
    for (int i = 0; i < 3; ++i) audio->PlaySfx(static_cast<AudioGroup>(9));
    w.Frames(1);
    EXPECT_TRUE(w.Played().empty());
    EXPECT_EQ(LinesContaining("当前类型没有音频文件") - before, 1);
}

TEST(AudioManager, RandomClipOfAnEmptyListPlaysNothingAndSaysSoOnce) {
    AudioWorld w;
    AudioManager* audio = w.Build();
    w.Frames(1);
    // Empties the manager's own list, so that Firework has nothing to draw from.
    audio->fireworks.clear();
    w.mixer.ClearPlayed();
    const long long before = LinesContaining("RandomClip");
    EXPECT_EQ(audio->RandomClip({}), nullptr);
    for (int i = 0; i < 3; ++i) audio->Firework();
    // Passes the null result straight on: PlaySfx must accept a null clip and start nothing. With
    // the direct call and the three fireworks this makes five tries on an empty list, for one
    // logged line.
    audio->PlaySfx(audio->RandomClip(audio->fireworks));
    w.Frames(1);
    EXPECT_TRUE(w.Played().empty());
    EXPECT_EQ(LinesContaining("RandomClip") - before, 1);
    const std::vector<AudioManager::Clip> one{audio->tap};
    EXPECT_EQ(audio->RandomClip(one), audio->tap);
}

TEST(AudioManager, OneManagerLivesThroughSceneLoadsAndItsMusicGoesOn) {
    AudioWorld w;
    // Each load of this scene builds another manager, as each play scene would, which sets up the
    // duplicate that the second load must get rid of.
    w.world->RegisterScene("Level", [&w](engine::World&) { w.Build(); });
    w.world->LoadSceneNow("Level");
    w.Frames(10);
    AudioManager* first = AudioManager::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->node().persistent());
    ASSERT_TRUE(w.MusicPlaying());
    // Taken after ten frames of music; a restart at the second load would put the time back to
    // zero and, after ten more frames, not past this value.
    const float before = first->srcBgm->time();

    w.world->LoadScene("Level");  // brings a second manager, which removes itself
    w.Frames(10);
    EXPECT_EQ(AudioManager::instance, first);
    EXPECT_EQ(w.world->FindComponents<AudioManager>().size(), 1u);
    EXPECT_TRUE(w.MusicPlaying());
    EXPECT_GT(first->srcBgm->time(), before) << "the music went on, it did not start again";
    const std::vector<std::string> played = w.Played();
    // The record is not cleared in this test, so a single start covers both loads.
    EXPECT_EQ(std::count(played.begin(), played.end(), "music"), 1);
}

TEST(AudioManager, ClipsTheSceneLeftOutAreSaidOnceEachAndStaySilent) {
    AudioWorld w;
    // Two sources and a manager with no clips assigned, in place of the object that AudioBuilder
    // fills.
    auto make = [&w] {
        engine::Node* node = w.world->CreateNode("Bare");
        node->AddComponent<engine::AudioSource>();
        node->AddComponent<engine::AudioSource>();
        return node->AddComponent<AudioManager>();
    };
    AudioManager* bare = make();
    // Counted before the first frame, since it is in that frame that the manager reports what it
    // lacks.
    const long long before = engine::Log::count();
    w.Frames(1);
    const long long said = engine::Log::count() - before;
    EXPECT_EQ(said, 28 + 2 + 1) << "28 clips, the two lists, the music source's clip";
    make();  // a copy brought by another scene says nothing more
    bare->Tap();
    bare->PlaySfx(AudioGroup::ArrowHitShield);
    w.Frames(2);
    // Neither the second manager, nor a tap without a clip, nor a group whose clips are all absent
    // may add a line to the 31 already logged.
    EXPECT_EQ(engine::Log::count() - before, said);
    EXPECT_TRUE(w.Played().empty());
}

// [SECTION] the music in the game: every level's first frame asks for it, the settings switch follows it

TEST(Music, ComesBackOnTheNextLevelAfterTheVictoryPausedIt) {
    testkit::GameWorld g;
    // Added before Boot, so that the mixer is in place when the first level asks for its music.
    g.world->AddService<engine::OfflineMixer>();
    g.Boot();
    g.Frames(2);
    AudioManager* audio = AudioManager::instance;
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->srcBgm->isPlaying());
    audio->PauseBgm();  // what the warrior's arrival does, before the victory sound
    g.Frames(2);
    EXPECT_FALSE(audio->srcBgm->isPlaying());
    // Above zero after the frames already played, which lets the last check tell resuming from
    // starting over.
    const float pausedAt = audio->srcBgm->time();

    g.gm()->ReloadLevel();
    g.Frames(3);
    EXPECT_EQ(AudioManager::instance, audio);
    EXPECT_TRUE(audio->srcBgm->isPlaying()) << "the new level's first frame started it again";
    EXPECT_GE(audio->srcBgm->time(), pausedAt) << "from where it was";
    g.world->Shutdown();
}

TEST(Music, TheSoundSwitchPausesAndResumesIt) {
    testkit::GameWorld g;
    // Stored before Boot, because the first frame already decides by it whether the music starts.
    g.prefs().SetInt("Audio", 0);
    g.world->AddService<engine::OfflineMixer>();
    g.Boot();
    g.Frames(2);
    AudioManager* audio = AudioManager::instance;
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->srcBgm->isPlaying()) << "no music with the sound off, from the first frame";

    SettingsUI* settings = g.gm()->settingsUI.get();
    ASSERT_NE(settings, nullptr);
    settings->Show();
    g.Frames(1);
    EXPECT_FALSE(settings->audioOn);
    settings->ToggleAudio();
    // The fallback of -1 tells a stored value from one that was never written. The switch stores
    // at once; the music is checked a frame later.
    EXPECT_EQ(g.prefs().GetInt("Audio", -1), 1);
    g.Frames(1);
    EXPECT_TRUE(audio->srcBgm->isPlaying());
    settings->ToggleAudio();
    EXPECT_EQ(g.prefs().GetInt("Audio", -1), 0);
    g.Frames(1);
    EXPECT_FALSE(audio->srcBgm->isPlaying());
    g.gm()->ReloadLevel();
    g.Frames(3);
    EXPECT_FALSE(audio->srcBgm->isPlaying()) << "a new level does not bring it back while the sound is off";

    // The reload made a new level, so the settings panel is fetched again instead of using the
    // pointer from before it.
    settings = g.gm()->settingsUI.get();
    settings->Show();
    g.Frames(1);
    settings->ToggleHaptics();
    // Nothing was stored for vibration here, and the first toggle gives 0, so an unset value
    // counts as on.
    EXPECT_EQ(g.prefs().GetInt("Haptic", -1), 0);
    g.world->Shutdown();
}
