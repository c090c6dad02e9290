// Toggles, toggle groups, the drop-down and the listener lists behind them.
#include "UiTestKit.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"

namespace uitest {
namespace {

class Controls : public UiWorld {};

TEST(UiEvent, ListenersChangedWhileCalledTakeEffectSafely) {
    UiEvent<int> e;
    std::vector<std::string> log;
    // Declared ahead of the first listener, which captures it by reference and reads the id
    // assigned further down.
    UiEvent<int>::Id second = 0;
    e.AddListener([&](int v) {
        log.push_back("first " + std::to_string(v));
        e.RemoveListener(second);                                                   // removed: does not run this time
        e.AddListener([&](int w) { log.push_back("late " + std::to_string(w)); });  // runs from the next call
    });
    second = e.AddListener([&](int v) { log.push_back("second " + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1"}));
    log.clear();
    // The list now holds "first", "late" and this one. In the call with 2, "first" adds another
    // "late" that has to wait, and this listener then removes that one too before it ever runs.
    e.AddListener([&](int) { e.RemoveAllListeners(); });
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first 2", "late 2"}));
    EXPECT_EQ(e.listenerCount(), 0);
    e.Invoke(3);
    EXPECT_EQ(log.size(), 2u) << "nothing listens after RemoveAllListeners";
}

TEST(UiEvent, AListenerThatAddsListenersMayStillReadItsOwnCaptures) {
    UiEvent<> e;
    int step = 0, seen = -1;
    e.AddListener([&e, &step, &seen] {
        // If the running listener's captures lived in storage that moves as the list grows, the
        // read after this loop would be of freed memory.
        for (int i = 0; i < 16; ++i) e.AddListener([] {});  // grows the list past its storage
        seen = step;                                         // reads captures after the growth
    });
    // Changed after the listener was added; the capture is by reference, so the call sees 7.
    step = 7;
    e.Invoke();
    EXPECT_EQ(seen, 7);
}

TEST_F(Controls, AToggleTellsItsListenersOfChangesOnly) {
    Node* canvas = MakeCanvas(world);
    Toggle* t = MakeToggle(canvas, "Sound", Placement::Center(Vec2(0.f), Vec2(200.f, 100.f)), true);
    std::vector<bool> heard;
    t->onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });

    t->SetIsOn(true);  // same value
    EXPECT_TRUE(heard.empty());
    t->SetIsOnWithoutNotify(false);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(t->isOn());
    // Goes from off to on and is heard; the tap then turns it off, which gives the two entries
    // expected.
    t->SetIsOn(true);
    Tap(0, Mid());  // a tap flips it
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(t->isOn());

    // The checkmark shows only while on; the hit area is at least a finger high.
    EXPECT_FALSE(t->graphic->node().activeInHierarchy());
    // The toggle is 100 px high, so 55 px from its centre is outside what is drawn, yet the tap
    // still counts.
    Tap(0, Mid(Vec2(0.f, 55.f)));
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(t->graphic->node().activeInHierarchy());
}

TEST_F(Controls, AToggleGroupKeepsOneOn) {
    Node* canvas = MakeCanvas(world);
    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* skin = MakeToggle(canvas, "Skin Tab", Placement::Center(Vec2(-300.f, 0.f), Vec2(200.f, 100.f)), true);
    Toggle* shield = MakeToggle(canvas, "Shield Tab", Placement::Center(Vec2(300.f, 0.f), Vec2(200.f, 100.f)), false);
    skin->SetGroup(group);
    shield->SetGroup(group);
    std::vector<std::string> heard;
    skin->onValueChanged.AddListener([&](bool on) { heard.push_back(on ? "skin on" : "skin off"); });
    shield->onValueChanged.AddListener([&](bool on) { heard.push_back(on ? "shield on" : "shield off"); });

    Tap(0, Mid(Vec2(300.f, 0.f)));
    // The old tab is switched off before the new one reports on, so a listener never hears of two
    // tabs on at once.
    EXPECT_EQ(heard, (std::vector<std::string>{"skin off", "shield on"}));
    Tap(0, Mid(Vec2(300.f, 0.f)));  // the chosen tab stays chosen
    EXPECT_TRUE(shield->isOn());
    shield->SetIsOn(false);  // nor can code leave the group with none on
    EXPECT_TRUE(shield->isOn());
    // The refused changes are silent as well: neither the second tap nor the SetIsOn added an
    // entry.
    EXPECT_EQ(heard.size(), 2u);
    // With this set, the same tap that was refused before turns the last toggle off.
    group->allowSwitchOff = true;
    Tap(0, Mid(Vec2(300.f, 0.f)));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Controls, AToggleGroupAndItsTogglesForgetEachOtherWhenOneGoesUnwoken) {
    // A panel built hidden never wakes, so no OnDestroy tells the other side when it goes.
    for (bool groupGoes : {false, true}) {
        Node* canvas = MakeCanvas(world);
        Node* hidden = world.CreateNode("Hidden Page", canvas);
        // Has to come before the controls are added, so that they never wake.
        hidden->SetActive(false);
        // Decides what is lost: with groupGoes the group goes with the hidden page, otherwise only
        // the hidden toggle does. The shown toggle stays in both cases.
        Node* tabs = world.CreateNode("Tabs", groupGoes ? hidden : canvas);
        auto* group = tabs->AddComponent<ToggleGroup>();
        Toggle* shown = MakeToggle(canvas, "Shown Tab", Placement::Center(Vec2(0.f), Vec2(200.f, 100.f)), true);
        Toggle* unwoken = MakeToggle(hidden, "Hidden Tab", Placement::Center(Vec2(0.f), Vec2(200.f, 100.f)), false);
        shown->SetGroup(group);
        unwoken->SetGroup(group);
        Frame();
        world.Destroy(hidden);
        Frame();
        if (groupGoes) {
            EXPECT_EQ(shown->group(), nullptr) << "the group went";
            // With its group gone the toggle can be the last one switched off, and this must not
            // reach for the destroyed group.
            shown->SetIsOn(false);
            EXPECT_FALSE(shown->isOn());
        } else {
            EXPECT_EQ(group->toggles(), std::vector<Toggle*>{shown}) << "the unwoken toggle went";
            EXPECT_TRUE(group->AnyTogglesOn());
        }
        // Clears the canvas away before the next round builds its own controls in the same place.
        world.Destroy(canvas);
        Frame();
    }
}

TEST_F(Controls, ADropdownSetBeforeItsHandlerFiresNothing) {
    Node* canvas = MakeCanvas(world);
    Dropdown* d =
        MakeDropdown(canvas, "Language", Placement::Center(Vec2(0.f), Vec2(400.f, 120.f)), {"中文", "English"});
    d->SetValue(1);  // brought in line with the stored language, before anyone listens
    std::vector<int> heard;
    d->onValueChanged.AddListener([&heard](int v) { heard.push_back(v); });
    // Two frames pass to show that the earlier change was not queued for listeners added later.
    Frame(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(d->captionText->text, "English");

    // The value is already 1, so this is no change; the next call does change it but tells nobody.
    d->SetValue(1);
    d->SetValueWithoutNotify(0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(d->captionText->text, "中文");
    d->SetValue(7);  // clamped to the last option
    // 7 is limited to 1, the last of two options. As the value was 0 that is a change, and
    // listeners hear the limited number, not 7.
    EXPECT_EQ(heard, std::vector<int>{1});
    d->SetValue(-2);
    EXPECT_EQ(d->value(), 0);

    d->options[1] = "Inglés";
    // The caption follows the current value, which is 0, so renaming option 1 does not show until
    // that option is chosen.
    d->RefreshShownValue();
    EXPECT_EQ(d->captionText->text, "中文");
    d->SetValueWithoutNotify(1);
    EXPECT_EQ(d->captionText->text, "Inglés");
}

TEST_F(Controls, ADropdownOpensAListAndAPickSetsTheValueAndCloses) {
    Node* canvas = MakeCanvas(world);
    Dropdown* d = MakeDropdown(canvas, "Language", Placement::Center(Vec2(0.f), Vec2(400.f, 120.f)),
                               {"中文", "English", "Third"});
    std::vector<int> heard;
    d->onValueChanged.AddListener([&heard](int v) { heard.push_back(v); });

    Tap(0, Mid());
    // Stops the test on failure, because list() is used right after.
    ASSERT_TRUE(d->expanded());
    ASSERT_EQ(d->list()->childCount(), 3);
    // The list hangs under the control, one finger-high item per option.
    const UiRect item1 = RectOf(*d->list()->GetChild(1)).worldRect();
    // The control is centred at 960 and 120 high, so its lower edge is at 900. Item 0 fills 900
    // down to 780, and item 1 starts there.
    EXPECT_NEAR(item1.max.y, 960.f - 60.f - 120.f, 1e-3f);
    EXPECT_NEAR(item1.size().y, 120.f, 1e-3f);
    Draw();
    EXPECT_NE(painter.FindText("Third"), nullptr) << "the list is drawn";

    Tap(0, ui.CanvasToScreen(item1.center()));
    EXPECT_FALSE(d->expanded());
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(d->captionText->text, "English");
    EXPECT_EQ(heard, std::vector<int>{1});
    // The list closes at once, but its node is looked for only after a frame has run.
    Frame();
    EXPECT_EQ(canvas->FindDeep("Dropdown List"), nullptr) << "the list is gone";

    // A tap outside the open list closes it and changes nothing.
    Tap(0, Mid());
    ASSERT_TRUE(d->expanded());
    // The open list covers 540 to 900 and the control 900 to 1020, so a point 700 px from the
    // centre misses both.
    Tap(0, Mid(Vec2(0.f, 700.f)));
    EXPECT_FALSE(d->expanded());
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Controls, ADropdownNearTheBottomOpensUpwards) {
    Node* canvas = MakeCanvas(world);
    Dropdown* d = MakeDropdown(canvas, "Low", Placement::At(Vec2(0.5f, 0.f), Vec2(0.f, 100.f), Vec2(400.f, 120.f)),
                               {"a", "b", "c"});
    d->Show();
    const UiRect list = RectOf(*d->list()).worldRect();
    // The control stands at 100 and is 120 high. Three items need 360 px, more than the 100 px
    // below it, so the list goes from 220 up to 580.
    EXPECT_NEAR(list.min.y, 220.f, 1e-3f);  // from the control's top edge
    EXPECT_NEAR(list.max.y, 220.f + 360.f, 1e-3f);
    // The list is still open here, so it has to be removed by the loss of its control and not by a
    // pick.
    world.Destroy(&d->node());  // the list goes with its control
    Frame();
    EXPECT_EQ(canvas->FindDeep("Dropdown List"), nullptr);
}

}  // namespace
}  // namespace uitest
