// The settings panel in the play scene, headless: the switches brought in line with the stored settings at
// the first display and flipped by a click, the language drop-down and buttons, a language change that
// reloads the level in the new language, the toggle looks, and the HUD's settings button.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiStyle.h"
#include "game/audio/AudioManager.h"
#include "game/content/SettingsBuilder.h"
#include "game/core/GameManager.h"
#include "game/ui/DropdownControl.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/LanguageSetting.h"
#include "game/ui/Picture.h"
#include "game/ui/PlayUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/Switch.h"
#include "game/ui/ToggleClick.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

// Each test builds its own GameWorld, writes any stored preferences first and only then boots,
// since the panel takes its state from them at its first display. The tests act through nodes
// under Canvas/SettingsUI, then read the outcome from the preferences, the world's trace, the
// table in L::locale and the components themselves. Lookups include inactive nodes because the
// language buttons sit in a panel that is hidden until opened. An empty path stands for the
// settings panel itself.
engine::Node* Control(GameWorld& g, const std::string& path) {
    return g.world->FindIncludingInactive("Canvas/SettingsUI/" + path);
}
engine::ui::Button* ButtonAt(GameWorld& g, const std::string& path) {
    engine::Node* n = Control(g, path);
    return n ? n->GetComponent<engine::ui::Button>() : nullptr;
}
// Counts over the whole trace, so a figure includes taps from every earlier step in the same
// world; sounds with another clip add 0. It reads AudioManager::instance, so the world must have
// booted.
int Taps(const GameWorld& g) {
    int n = 0;
    for (const auto& e : g.world->trace().Of("sound")) n += e.fields["clip"] == AudioManager::instance->tap->name();
    return n;
}
// The fields of every setting event so far, in order. Comparing the whole list catches an extra or
// repeated store as well as a wrong value.
std::vector<nlohmann::json> Settings(const GameWorld& g) {
    std::vector<nlohmann::json> out;
    for (const auto& e : g.world->trace().Of("setting")) out.push_back(e.fields);
    return out;
}

// The play scene's settings panel, shown once and through its first frame.
SettingsUI* ShowPanel(GameWorld& g) {
    // Preferences a test wants the panel to see must be set before this call. The game manager is
    // fetched only after the first frame, and the frame after Show() lets the panel's first
    // display run.
    g.Boot();
    g.Frames(1);
    SettingsUI* ui = g.gm()->settingsUI.get();
    ui->Show();
    g.Frames(1);
    return ui;
}

}  // namespace

TEST(Settings, AStoredSettingOffShowsItsSwitchOffAndAClickTurnsItOnAndStoresIt) {
    for (const char* key : {"Audio", "Haptic"}) {
        SCOPED_TRACE(key);
        GameWorld g;
        g.prefs().SetInt(key, 0);
        SettingsUI* ui = ShowPanel(g);
        const bool audio = std::string(key) == "Audio";
        Switch* sw = (audio ? ui->audioSwitch : ui->hapticsSwitch).get();
        // The other switch's key is never written, so this one also shows that a setting with
        // nothing stored counts as on.
        Switch* other = (audio ? ui->hapticsSwitch : ui->audioSwitch).get();
        EXPECT_FALSE(sw->IsOn);
        EXPECT_EQ(sw->img->picturePath(), SettingsBuilder::kSwitchOff);
        EXPECT_TRUE(other->IsOn);
        EXPECT_EQ(other->img->picturePath(), SettingsBuilder::kSwitchOn);
        EXPECT_EQ(audio ? ui->audioOn : ui->hapticsOn, false);
        // Has to come before the first click, which adds an entry of its own.
        EXPECT_TRUE(Settings(g).empty()) << "bringing the switches in line changes nothing stored";

        ButtonAt(g, audio ? "Card/SoundRow/AudioSwitch" : "Card/HapticsRow/HapticsSwitch")->Press();
        EXPECT_TRUE(sw->IsOn);
        EXPECT_EQ(sw->img->picturePath(), SettingsBuilder::kSwitchOn);
        // The fallback of -1 is neither on nor off, so a key that was never stored cannot pass for
        // either value.
        EXPECT_EQ(g.prefs().GetInt(key, -1), 1);
        EXPECT_EQ(Settings(g), (std::vector<nlohmann::json>{{{"setting", key}, {"value", 1}}}));
        ButtonAt(g, audio ? "Card/SoundRow/AudioSwitch" : "Card/HapticsRow/HapticsSwitch")->Press();
        EXPECT_FALSE(sw->IsOn);
        EXPECT_EQ(g.prefs().GetInt(key, -1), 0);
    }
}

TEST(Settings, TheFirstDisplayWithVibrationOffPlaysTheSwitchesTapOnce) {
    // Indexed by the stored Haptic value: taps[1] is the world with vibration on, taps[0] the one
    // with it off. Nothing else differs between the two worlds, so the second tap comes from that
    // setting.
    int taps[2] = {};
    for (int haptic : {1, 0}) {
        GameWorld g;
        g.prefs().SetInt("Haptic", haptic);
        ShowPanel(g);
        taps[haptic] = Taps(g);
    }
    EXPECT_EQ(taps[1], 1) << "the panel's own tap";
    EXPECT_EQ(taps[0], 2) << "and the vibration switch's";
}

TEST(Settings, TheCaptionsAreLocalised) {
    GameWorld g;
    g.prefs().SetString("Language", "cn");
    SettingsUI* ui = ShowPanel(g);
    EXPECT_EQ(ui->options->text, "设置");
    EXPECT_EQ(ui->sound->text, "声音");
    EXPECT_EQ(ui->haptics->text, "振动");
    EXPECT_EQ(ui->language->text, "语言");
    auto* dropdown = Control(g, "Card/LanguageRow/LanguageDropdown")->GetComponent<engine::ui::Dropdown>();
    // The order matters as well as the names: option 0 is Chinese and option 1 English, the
    // indices the drop-down tests rely on.
    EXPECT_EQ(dropdown->options, (std::vector<std::string>{"中文", "English"}));
}

TEST(Settings, TheDropDownShowsTheStoredLanguageWithoutReloading) {
    // The unknown code "xx" shows option 1, just as "en" does, yet stays "xx" in the preferences.
    const std::pair<const char*, int> cases[] = {{"cn", 0}, {"en", 1}, {"xx", 1}};
    for (auto [code, option] : cases) {
        SCOPED_TRACE(code);
        GameWorld g;
        g.prefs().SetString("Language", code);
        ShowPanel(g);
        auto* dropdown = Control(g, "Card/LanguageRow/LanguageDropdown")->GetComponent<engine::ui::Dropdown>();
        EXPECT_EQ(dropdown->value(), option);
        EXPECT_EQ(dropdown->captionText->text, dropdown->options[option]);
        // Gives a reload queued by setting the drop-down's value time to run; it would then show
        // up as a third scene_load instead of a pending one.
        g.Frames(2);
        EXPECT_FALSE(g.world->sceneLoadPending());
        EXPECT_EQ(g.world->trace().Of("scene_load").size(), 2u) << "start-up and play, no reload";
        EXPECT_EQ(g.prefs().GetString("Language"), code) << "an unknown code is not rewritten";
        EXPECT_TRUE(Settings(g).empty());
    }
}

// From either control: the code is stored, the table emptied and the play scene reloaded at the same level,
// which then speaks the new language.
TEST(Settings, ALanguageChangeStoresTheCodeEmptiesTheTableAndReloadsTheSameLevel) {
    for (const char* control : {"dropdown", "button"}) {
        SCOPED_TRACE(control);
        GameWorld g;
        g.prefs().SetInt("Level", 4);
        SettingsUI* ui = ShowPanel(g);
        EXPECT_EQ(g.gm()->playUI->levelText->text, "LEVEL 4");
        // The table must be filled beforehand, or finding it empty after the change would prove
        // nothing.
        ASSERT_FALSE(L::locale.empty());
        if (std::string(control) == "dropdown") {
            Control(g, "Card/LanguageRow/LanguageDropdown")->GetComponent<engine::ui::Dropdown>()->SetValue(0);
        } else {
            ButtonAt(g, "Card/LanguageRow/LanguageButton")->Press();
            EXPECT_TRUE(ui->languagePanel->activeSelf());
            g.Frames(1);
            auto* chinese = Control(g, "LanguagePanel/Card/Chinese")->GetComponent<engine::ui::Toggle>();
            chinese->OnPointerClick({});
        }
        // Checked before another frame runs: the store and the emptied table take effect at once,
        // while the reload is still only pending.
        EXPECT_EQ(g.prefs().GetString("Language"), "cn");
        EXPECT_TRUE(L::locale.empty());
        EXPECT_TRUE(g.world->sceneLoadPending());
        EXPECT_EQ(Settings(g), (std::vector<nlohmann::json>{{{"setting", "Language"}, {"value", "cn"}}}));
        // The reload replaces the play scene, so the manager is fetched again from here on and the
        // earlier ui pointer is no longer used.
        g.Frames(2);
        ASSERT_NE(g.gm(), nullptr);
        EXPECT_EQ(g.gm()->curLevel, 4);
        EXPECT_EQ(g.gm()->playUI->levelText->text, "关卡 4");
    }
}

// Either operation of a language button chooses the button's own language: the argument of the second is not
// what is stored.
TEST(Settings, ALanguageButtonChoosesItsOwnCodeWhateverItIsGiven) {
    GameWorld g;
    g.prefs().SetString("Language", "cn");
    ShowPanel(g);
    auto* button = Control(g, "LanguagePanel/Card/English")->GetComponent<LanguageSetting>();
    EXPECT_EQ(button->languageCode, "en");
    // The argument matches the language already stored, so a button that obeyed it would leave
    // "cn" in place and fail the next check.
    button->SetLanguage_("cn");
    EXPECT_EQ(g.prefs().GetString("Language"), "en");
    EXPECT_TRUE(L::locale.empty());
    EXPECT_TRUE(g.world->sceneLoadPending());
    EXPECT_EQ(Settings(g), (std::vector<nlohmann::json>{{{"setting", "Language"}, {"value", "en"}}}));
}

TEST(Settings, TheLanguageButtonsLookChosenOrNot) {
    GameWorld g;
    g.prefs().SetString("Language", "cn");
    ShowPanel(g);
    ButtonAt(g, "Card/LanguageRow/LanguageButton")->Press();
    g.Frames(1);
    engine::Vec4 on, off;
    ASSERT_TRUE(engine::ui::ParseHtmlColor("#57ABEB", on));
    ASSERT_TRUE(engine::ui::ParseHtmlColor("#CBE8FF", off));
    for (const auto& [name, chosen] : {std::pair{"Chinese", true}, std::pair{"English", false}}) {
        SCOPED_TRACE(name);
        auto* look = Control(g, std::string("LanguagePanel/Card/") + name)->GetComponent<ToggleClick>();
        EXPECT_EQ(look->toggle->isOn(), chosen);
        EXPECT_EQ(look->background->picturePath(), chosen ? SettingsBuilder::kTabOn : SettingsBuilder::kTabOff);
        EXPECT_EQ(look->labelText->color, chosen ? on : off);
    }
    // Closing the language buttons leaves the panel open.
    ButtonAt(g, "LanguagePanel/Card/CloseButton")->Press();
    EXPECT_FALSE(Control(g, "LanguagePanel")->activeSelf());
    EXPECT_TRUE(Control(g, "")->activeSelf());
}

TEST(Settings, TheHudsButtonOpensThePanelBeforePlayOnly) {
    GameWorld g;
    g.Boot();
    g.Frames(1);
    GameManager* gm = g.gm();
    engine::Node* button = g.world->Find("Canvas/PlayUI/SettingsBtn");
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::ui::Button>()->Press();
    EXPECT_TRUE(gm->settingsUI->node().activeSelf());
    // One more than when a test calls Show() directly, because the press goes through the game
    // manager.
    EXPECT_EQ(Taps(g), 2) << "the controller's tap and the panel's";
    ButtonAt(g, "Card/CloseButton")->Press();
    EXPECT_FALSE(gm->settingsUI->node().activeSelf());
    // Opened again because the close button has just hidden it; otherwise the check after
    // EnterLuckDraw would hold without anything closing the panel.
    gm->ShowSettings();
    gm->EnterLuckDraw(true);
    EXPECT_FALSE(gm->settingsUI->node().activeSelf()) << "other overlays close it";
    gm->EnterLuckDraw(false);
    gm->GameStart();
    // Uses the node found at the start, since the button is inactive by now.
    EXPECT_FALSE(button->activeSelf()) << "gone once play begins";
}
