// The start-up and the loading screen, headless: what the first start and later starts store, the language
// left alone once stored, where the start-up moves on to, and the loading screen's take-off from the tap to
// the play scene.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/core/Loading.h"
#include "game/core/Prepare.h"
#include "game/core/Scenes.h"
#include "game/data/StoredTime.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

// The device's language and clock for one test.
class Device {
public:
    // Installs process-wide overrides, so it must come before the GameWorld boots, because the
    // start-up's first frame already reads both. The locale lambda keeps the bare pointer, so the
    // text has to outlive this object; the tests pass string literals.
    Device(const char* locale, engine::LocalDateTime now) {
        engine::Device::SetLocaleQuery([locale] { return std::vector<std::string>{locale}; });
        engine::Device::SetClock([now] { return now; });
    }
    // A null query or clock takes the override away, so a later test does not inherit this one's
    // language or time. Declared ahead of the GameWorld, the object is destroyed after it, and the
    // world still sees the fixed clock while it is torn down.
    ~Device() {
        engine::Device::SetLocaleQuery(nullptr);
        engine::Device::SetClock(nullptr);
    }
};

// Two different days, so that a stamp kept from an earlier start can be told from one written now.
const engine::LocalDateTime kMonday{2025, 3, 10, 9, 30, 0, 0, 3600};
const engine::LocalDateTime kFriday{2025, 3, 14, 21, 5, 0, 0, 3600};

// The text a time stamp should have in the store. It goes through whole Unix seconds and the
// game's own encoder, so the tests compare the moment stored and do not check the encoding itself.
std::string Stored(engine::LocalDateTime at) {
    return StoredTime::Encode(StoredTime::Clock::time_point(std::chrono::seconds(engine::UnixSeconds(at))));
}

// Scene names in the order they were loaded, repeats included, since the world was created.
std::vector<std::string> ScenesLoaded(const GameWorld& g) {
    std::vector<std::string> out;
    for (const auto& e : g.world->trace().Of("scene_load")) out.push_back(e.fields["scene"]);
    return out;
}

// Matches a whole line exactly, not a part of one. The log is shared by the process, so a test
// that asks must clear it first.
bool Logged(const std::string& text) {
    for (const auto& line : engine::Log::Recent())
        if (line.text == text) return true;
    return false;
}

}  // namespace

TEST(StartUp, TheFirstStartStampsBothTimesAndEnglishThenPlays) {
    // A Chinese device, so that the stored "en" below cannot have come from the device.
    Device device("zh_CN", kMonday);
    GameWorld g;
    engine::Log::Clear();
    // Stops before the start scene's first frame, while Boot runs that frame too. This is the only
    // point where the start scene can still be seen as the active one.
    g.BootToStartUp();
    EXPECT_EQ(g.world->activeScene(), Scenes::START_SCENE);
    // This single frame stamps the times, stores the language, writes the log lines and loads the
    // play scene.
    g.Frames(1);
    EXPECT_EQ(g.prefs().GetString("first_login_time"), Stored(kMonday));
    EXPECT_EQ(g.prefs().GetString("login_time"), Stored(kMonday));
    EXPECT_EQ(g.prefs().GetString("Language"), "en") << "the stored default is English whatever the device says";
    EXPECT_TRUE(Logged("langCodecn")) << "the device's language reaches the log only";
    EXPECT_TRUE(Logged("Saving first login time:2025-03-10 09:30:00"));
    EXPECT_EQ(ScenesLoaded(g), (std::vector<std::string>{"StartScene", "PlayScene"}));
    EXPECT_EQ(g.Writes("first_login_time").size(), 1u);
    g.Frames(1);
    EXPECT_NE(g.gm(), nullptr);
}

TEST(StartUp, ALaterStartStampsOnlyTheLoginTimeAndKeepsTheLanguage) {
    for (const char* language : {"cn", "en"}) {
        SCOPED_TRACE(language);
        // The device speaks the other language in both cases. With "cn" stored, a fall back to the
        // default would show as "en"; with "en" stored, following the Chinese device would show as
        // "cn".
        Device device(std::string(language) == "cn" ? "en_US" : "zh_CN", kFriday);
        GameWorld g;
        g.prefs().SetString("first_login_time", Stored(kMonday));
        g.prefs().SetString("login_time", Stored(kMonday));
        g.prefs().SetString("Language", language);
        g.Boot();
        EXPECT_EQ(g.prefs().GetString("first_login_time"), Stored(kMonday));
        EXPECT_EQ(g.prefs().GetString("login_time"), Stored(kFriday));
        EXPECT_EQ(g.prefs().GetString("Language"), language);
        // Equal values alone would not reveal a rewrite of the same text, so the write lists must
        // be empty as well. The values seeded before Boot do not appear in them.
        EXPECT_TRUE(g.Writes("first_login_time").empty());
        EXPECT_TRUE(g.Writes("Language").empty());
    }
}

TEST(StartUp, TheDevicesLanguageNamesACode) {
    // The input is the bare language, without a region as in "zh_CN". A language without a code of
    // its own, such as "de", and an empty one both give "en".
    const std::pair<const char*, const char*> cases[] = {{"zh", "cn"}, {"ko", "kr"}, {"ja", "jp"},
                                                         {"ru", "ru"}, {"de", "en"}, {"", "en"}};
    for (auto [language, code] : cases) EXPECT_EQ(Prepare::LanguageCodeOf(language), code) << language;
}

// The loading screen waits for a tap: only a drawn world (a window) gets it, and only when the program asks.
TEST(StartUp, TheLoadingScreenComesFirstOnlyWhenAskedForAndDrawn) {
    struct Case {
        bool asked, drawn;
        const char* next;
    };
    for (const Case& c : {Case{false, false, "PlayScene"}, Case{true, false, "PlayScene"},
                          Case{false, true, "PlayScene"}, Case{true, true, "LoadingScene"}}) {
        SCOPED_TRACE(std::string(c.asked ? "asked" : "not asked") + (c.drawn ? ", drawn" : ", not drawn"));
        GameWorld g;
        // Having a renderer service is what counts as drawn, so the null backend is enough and no
        // window is needed. It has to be there before the start-up frame, which picks the next
        // scene.
        if (c.drawn) g.world->AddService<engine::Renderer>(*g.world, engine::Renderer::Backend::Null);
        g.BootToStartUp();
        // A static flag that outlives the world. It is set before the frame that reads it and put
        // back right after, or the next case and later tests would start with it on.
        Prepare::withLoadingScreen = c.asked;
        g.Frames(1);
        Prepare::withLoadingScreen = false;
        EXPECT_EQ(g.world->activeScene(), c.next);
    }
}

// The loading scene, built as the program would show it after the start-up.
class LoadingScreen : public ::testing::Test {
protected:
    // Boot has already gone through to the play scene, so the trace holds one PlayScene load
    // before any tap. The language is stored first because the start-up leaves a stored one alone.
    void Open(const char* language = "en") {
        g.prefs().SetString("Language", language);
        g.Boot();
        g.world->LoadScene(Scenes::LOADING_SCENE);
        g.Frames(2);  // built, then its first frame
        loading = g.world->FindComponents<Loading>().front();
        tap = g.world->Find("Canvas/TapArea")->GetComponent<engine::ui::Button>();
    }
    // Game time of the first play scene load after the tap; the strict comparison skips the one
    // made by Boot. Returns -1 when there is none, which the caller's check for a positive time
    // catches.
    double PlaySceneLoadedAt() const {
        for (const auto& e : g.world->trace().Of("scene_load"))
            if (e.fields["scene"] == "PlayScene" && e.gameTime > tappedAt) return e.gameTime;
        return -1.0;
    }
    GameWorld g;
    Loading* loading = nullptr;
    engine::ui::Button* tap = nullptr;
    double tappedAt = 0.0;
};

TEST_F(LoadingScreen, ATapReachesThePlaySceneAfterAboutThreeAndAThirdSeconds) {
    Open("cn");
    EXPECT_EQ(loading->taptoplay->text, "点击开始");
    engine::ui::RectTransform& logo = engine::ui::RectOf(loading->logo->node());
    // A copy taken before the tap, since the flight is measured as the distance from here.
    const engine::Vec2 logoAt = logo.anchoredPosition;
    engine::MeshRenderer* transition = loading->zhuanchangRawImage.get();
    EXPECT_FALSE(transition->node().activeSelf());

    // Noted right before the press. The press acts at once: the label is hidden and the haptic
    // traced before another frame runs.
    tappedAt = g.world->time().time();
    tap->Press();
    EXPECT_FALSE(loading->taptoplay->node().activeSelf());
    EXPECT_EQ(g.world->trace().Of("haptic").size(), 1u);
    // The checks sit at 1.6 s, then 3.05 s (1.6 + 1.45), just short of the scene load at about 3.3
    // s, and finally 3.55 s, after it. Lengthening an earlier run would carry the later checks
    // past the load, when the loading screen's objects are gone.
    g.Run(1.6);  // the logo has flown, the character takes off
    EXPECT_GE(logo.anchoredPosition.y - logoAt.y, 600.f);
    EXPECT_LT(logo.anchoredPosition.y - logoAt.y, 640.f);
    // The animator may still be blending into the state here, so the next state counts too. By
    // 3.05 s it must be the current one.
    EXPECT_TRUE(loading->playerAni->currentStateName(0) == "Fly" || loading->playerAni->nextStateName(0) == "Fly");
    // Other sounds are traced as well, so one event has to match in both clip and delay.
    bool flyAway = false;
    for (const auto& e : g.world->trace().Of("sound"))
        flyAway |= e.fields["clip"] == AudioManager::instance->flyAway->name() && e.fields["delay"] == 0.4f;
    EXPECT_TRUE(flyAway);
    g.Run(1.45);  // into the transition
    EXPECT_TRUE(transition->node().activeSelf());
    EXPECT_EQ(loading->playerAni->currentStateName(0), "Fly");
    EXPECT_GT(loading->playerAni->node().Find("Character")->localPosition.y, 5.f) << "up and away";
    EXPECT_GT(transition->material().textureOffset.y, 0.f);
    EXPECT_GT(loading->mask->color.w, 0.f);
    EXPECT_TRUE(transition->hasInstance()) << "its own material scrolls, not the shared one";

    g.Run(0.5);
    const double loadedAt = PlaySceneLoadedAt();
    ASSERT_GT(loadedAt, 0.0);
    // The tolerance is three frames of 0.02 s.
    EXPECT_NEAR(loadedAt - tappedAt, 3.3, 0.06);
    g.Frames(1);
    EXPECT_NE(g.gm(), nullptr);
}

TEST_F(LoadingScreen, TapsAfterTheFirstAreIgnored) {
    Open();
    // No frame runs between the two presses, so the second must be refused immediately, not from
    // the next frame on.
    tap->Press();
    tap->Press();
    g.Run(1.0);
    // Calls the method directly, past the button, while the first take-off is still under way; the
    // method itself has to refuse. The component still exists at 1 s but not after the load, so
    // this cannot move behind the next run.
    loading->PlayLoadingAni();
    g.Run(3.0);
    EXPECT_EQ(g.world->trace().Of("loading").size(), 1u);
    int playLoads = 0;
    for (const std::string& s : ScenesLoaded(g)) playLoads += s == "PlayScene";
    EXPECT_EQ(playLoads, 2) << "the start-up's and the tap's";
}
