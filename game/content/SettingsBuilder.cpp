/*
 * Assembles the options panel, the language panel on top of it and the gear button for the HUD.
 * Build creates the SettingsUI first and passes it down. The helpers store captions and switches
 * in its fields, and attach click listeners that call back into it. Sizes, places and most colours
 * come from the settings look. Siblings are created back to front, here and in the drawn icons, so
 * the order of the calls decides what covers what.
 */
#include "game/content/SettingsBuilder.h"

#include <cmath>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/content/UiKit.h"
#include "game/core/GameManager.h"
#include "game/looks/Looks.h"
#include "game/ui/DropdownControl.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/LanguageSetting.h"
#include "game/ui/Picture.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/Switch.h"
#include "game/ui/ToggleClick.h"
#include "game/ui/UiPalette.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using engine::ui::ButtonStyle;
using engine::ui::Rgb;
using uikit::LabelStyle;
using uikit::Placement;
namespace pal = palette;

// The look: assets/looks/settings.json (game/looks/SettingsLook.h); the gear and the globe are drawn here.
const SettingsLook& Look() { return Looks::Get().settings; }

// Makes an existing node clickable with the given graphic as its target. No listener is attached:
// callers add theirs through the returned button.
engine::ui::Button* AddButton(engine::Node* n, engine::ui::Graphic* target) {
    auto* button = n->AddComponent<engine::ui::Button>();
    button->targetGraphic = target;
    return button;
}

// A round blue button with a white cross.
engine::ui::Button* CloseButton(engine::Node* parent, const Placement& at) {
    // The corner radius is half the height, so the button is round only if its placement is
    // square.
    Picture* face = uikit::Blocker(parent, "CloseButton", at, Look().accent, 0.5f * at.size.y);
    for (float turn : {45.f, -45.f}) {
        // Each bar is half the button's width, and its radius of 7 is half its thickness of 14,
        // which rounds the ends.
        Picture* bar = uikit::Decor(&face->node(), turn > 0.f ? "Bar1" : "Bar2",
                                    Placement::Center(Vec2(0.f), {0.5f * at.size.x, 14.f}), Look().glyph, 7.f);
        engine::ui::RectOf(bar->node()).SetRotation(turn);
    }
    return AddButton(&face->node(), face);
}

// A globe: a ring, a band and two meridians.
void Globe(engine::Node* parent) {
    const float d = 70.f;
    const Vec4 glyph = Look().glyph, sea = Look().accent;
    uikit::Decor(parent, "Ring", Placement::Center(Vec2(0.f), Vec2(d)), glyph, 0.5f * d);
    uikit::Decor(parent, "Sea", Placement::Center(Vec2(0.f), Vec2(d - 12.f)), sea, 0.5f * d - 6.f);
    uikit::Decor(parent, "Meridian", Placement::Center(Vec2(0.f), {0.45f * d, d - 12.f}), glyph, 0.22f * d);
    uikit::Decor(parent, "Inner", Placement::Center(Vec2(0.f), {0.45f * d - 12.f, d - 24.f}), sea, 0.22f * d - 6.f);
    uikit::Decor(parent, "Axis", Placement::Center(Vec2(0.f), {6.f, d - 8.f}), glyph, 3.f);
    uikit::Decor(parent, "Equator", Placement::Center(Vec2(0.f), {d - 8.f, 6.f}), glyph, 3.f);
}

// Makes one captioned row and hands its label back through caption, replacing what the pointer
// held. The index selects the row's height from the look: 0 for sound, 1 for haptics, 2 for
// language. The inset goes to the caption's placement and differs between switch rows and the
// language row.
engine::Node* Row(engine::Node* card, const char* name, int index, Label*& caption, const char* text, float inset) {
    const SettingsLook& look = Look();
    engine::Node* row =
        uikit::Group(card, name, Placement::Center({0.f, look.rowY[index]}, {look.rowWidth, look.rowHeight}));
    LabelStyle style = LabelStyle::OnPanel(look.rowTextSize);
    style.align = engine::TextAlign::Left;
    caption = uikit::Text(row, "Label", L::_(text), Placement::Fill(0.f, 0.f, inset, 0.f), style);
    return row;
}

// Gives the switch its two pictures and a button, but leaves the click to Switches, which finds
// that button again on the same node.
Switch* MakeSwitch(engine::Node* row, const char* name) {
    Picture* picture = uikit::Blocker(row, name, Look().toggle, Vec4(1.f));
    picture->preserveAspect = true;
    picture->SetPicture(SettingsBuilder::kSwitchOn);  // switches start on; the panel brings them in line
    auto* sw = picture->node().AddComponent<Switch>();
    sw->spOn = SettingsBuilder::kSwitchOn;
    sw->spOff = SettingsBuilder::kSwitchOff;
    AddButton(&picture->node(), picture);
    return sw;
}

// Each caption must be stored before the next Row call, because the same local variable is reused.
void Switches(engine::Node* card, SettingsUI* ui) {
    Label* caption = nullptr;
    engine::Node* soundRow = Row(card, "SoundRow", 0, caption, "SOUND", Look().switchRowInset);
    ui->sound = caption;
    ui->audioSwitch = MakeSwitch(soundRow, "AudioSwitch");
    engine::Node* hapticsRow = Row(card, "HapticsRow", 1, caption, "HAPTICS", Look().switchRowInset);
    ui->haptics = caption;
    ui->hapticsSwitch = MakeSwitch(hapticsRow, "HapticsSwitch");
    // Relies on the button MakeSwitch put on this node; there is no check for a missing one.
    auto* audio = ui->audioSwitch->node().GetComponent<engine::ui::Button>();
    // Two listeners share the click: the first flips the switch, the second tells the panel to
    // change the setting. The switch pointer is read once, here, so assigning another switch to
    // the panel later would not redirect the click.
    audio->onClick.AddListener([sw = ui->audioSwitch.get()] { sw->Toggle(); });
    audio->onClick.AddListener([ui] { ui->ToggleAudio(); });
    auto* haptics = ui->hapticsSwitch->node().GetComponent<engine::ui::Button>();
    haptics->onClick.AddListener([sw = ui->hapticsSwitch.get()] { sw->Toggle(); });
    haptics->onClick.AddListener([ui] { ui->ToggleHaptics(); });
}

// Offers the language in two ways: a dropdown in the row itself, and a globe button that opens the
// language panel.
void LanguageRow(engine::Node* card, SettingsUI* ui) {
    Label* caption = nullptr;
    engine::Node* row = Row(card, "LanguageRow", 2, caption, "Language", Look().languageRowInset);
    ui->language = caption;
    // The order of the options has to agree with the index OptionOf returns for a language code,
    // or the wrong entry would show as selected.
    engine::ui::Dropdown* dropdown =
        engine::ui::MakeDropdown(row, "LanguageDropdown", Look().dropdown, {L::_("LANGUAGE1"), L::_("LANGUAGE2")},
                                 DropdownControl::OptionOf(L::LanguageCode()));
    dropdown->node().AddComponent<DropdownControl>();
    if (auto* back = dropdown->node().GetComponent<engine::ui::Image>()) back->color = Look().dropdownColor;
    Picture* globe = uikit::Blocker(row, "LanguageButton", Look().globe, Look().accent, 0.5f * Look().globe.size.y);
    Globe(&globe->node());
    AddButton(&globe->node(), globe)->onClick.AddListener([ui] { ui->ToggleLanguage(true); });
}

// One language button: a toggle of the group, looking chosen or not, choosing its language when turned on.
void LanguageButton(engine::Node* card, engine::ui::ToggleGroup* group, const char* name, const char* code,
                    const char* caption, const Placement& at) {
    Picture* back = uikit::Blocker(card, name, at, Vec4(1.f), engine::ui::kPanelRadius);
    engine::Node* n = &back->node();
    Label* label =
        uikit::Text(n, "Label", L::_(caption), Placement::Fill(), LabelStyle::OnPanel(Look().languageTextSize));
    auto* toggle = n->AddComponent<engine::ui::Toggle>();
    toggle->targetGraphic = back;
    // English also stands in for any code other than "cn", so exactly one of the two buttons
    // starts on: with "fr", English is on and Chinese is off. Setting the state without notice,
    // before the listener is added, keeps the build from choosing a language.
    toggle->SetIsOnWithoutNotify(L::LanguageCode() == code || (std::string(code) == "en" && L::LanguageCode() != "cn"));
    toggle->SetGroup(group);
    auto* look = n->AddComponent<ToggleClick>();
    look->background = back;
    look->labelText = label;
    look->isOnBg = SettingsBuilder::kTabOn;
    look->isOffBg = SettingsBuilder::kTabOff;
    // Nothing announced the starting state, so the look is refreshed once by hand, after its
    // fields are filled.
    look->ToggleOnClick();
    auto* setting = n->AddComponent<LanguageSetting>();
    setting->languageCode = code;
    // Runs for the button being turned off as well. That one only refreshes its look, and the one
    // turned on also sets the language.
    toggle->onValueChanged.AddListener([look, setting](bool on) {
        look->ToggleOnClick();
        if (on) setting->SetLanguage();
    });
}

// Goes under the panel's root rather than inside the options card, so it can cover the whole
// panel.
void LanguagePanel(engine::Node* root, SettingsUI* ui) {
    engine::Node* panel = uikit::Group(root, "LanguagePanel", Placement::Fill(), false);
    ui->languagePanel = panel;
    uikit::Blocker(panel, "Dim", Placement::Fill(), Look().languageDim);
    engine::Node* card = &uikit::Blocker(panel, "Card", Look().card, pal::kWhite, engine::ui::kPanelRadius)->node();
    uikit::Text(card, "Title", L::_("Language"), Look().title, LabelStyle::OnPanel(Look().titleSize));
    CloseButton(card, Look().close)->onClick.AddListener([ui] { ui->ToggleLanguage(false); });
    // Both buttons join this one group, so it has to exist before they are made.
    auto* group = card->AddComponent<engine::ui::ToggleGroup>();
    // The captions run against the order of the buttons: LANGUAGE2 belongs to "en" and LANGUAGE1
    // to "cn".
    LanguageButton(card, group, "English", "en", "LANGUAGE2", Look().languageButtons[0]);
    LanguageButton(card, group, "Chinese", "cn", "LANGUAGE1", Look().languageButtons[1]);
}

}  // namespace

// Needs a controller, since the panel is stored in it at once. The language panel is added last so
// that it lies over the options card.
void SettingsBuilder::Build(engine::Node* canvas, GameManager* gm) {
    auto* ui = uikit::Add<SettingsUI>(canvas, "SettingsUI", Placement::Fill(), false);
    gm->settingsUI = ui;
    engine::Node* root = &ui->node();
    uikit::Blocker(root, "Dim", Placement::Fill(), pal::kDimMask);
    engine::Node* card = &uikit::Blocker(root, "Card", Look().card, pal::kPanel, engine::ui::kPanelRadius)->node();
    ui->options = uikit::Text(card, "Title", L::_("OPTIONS"), Look().title, LabelStyle::OnPanel(Look().titleSize));
    CloseButton(card, Look().close)->onClick.AddListener([ui] { ui->Hide(); });
    Switches(card, ui);
    LanguageRow(card, ui);
    LanguagePanel(root, ui);
}

engine::Node* SettingsBuilder::HudButton(engine::Node* hud, const Placement& at) {
    engine::Node* button = uikit::NamedButton(hud, "SettingsBtn", "", at, GameButtons::Secondary());
    // With no button there is nothing to hang the gear on, so the caller gets null and must allow
    // for it.
    if (!button) return nullptr;
    engine::Node* gear = uikit::Group(button, "Gear", Placement::Center({0.f, 6.f}, Vec2(0.f)));
    constexpr int kTeeth = 8;
    const Vec4 glyph = Look().glyph;
    for (int i = 0; i < kTeeth; ++i) {
        // Tooth i stands i * 45 degrees counterclockwise from the top. For i = 2 the turn is 90,
        // which puts the tooth at (-34, 0), on the left. The minus sign on the sine makes the
        // position follow the same direction as the rotation below.
        const float turn = 360.f * float(i) / kTeeth;
        const float a = turn * 3.14159265f / 180.f;
        Picture* tooth =
            uikit::Decor(gear, "Tooth" + std::to_string(i),
                         Placement::Center({-34.f * std::sin(a), 34.f * std::cos(a)}, {20.f, 24.f}), glyph, 5.f);
        engine::ui::RectOf(tooth->node()).SetRotation(turn);
    }
    // Covers the inner ends of the teeth. They reach from 22 to 46 from the centre and the wheel's
    // radius is 37, so 9 of each tooth shows. The hole is a disc in the accent colour, not a real
    // opening.
    uikit::Decor(gear, "Wheel", Placement::Center(Vec2(0.f), Vec2(74.f)), glyph, 37.f);
    uikit::Decor(gear, "Hole", Placement::Center(Vec2(0.f), Vec2(28.f)), Look().accent, 14.f);
    return button;
}
