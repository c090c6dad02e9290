/*
 * Builds one demonstration screen out of the toolkit's builders: a dimmed canvas with a title and
 * bar at the top, a panel holding the controls, and a row of dots at the bottom. Positions are
 * fixed canvas pixels relative to each element's parent. No listeners are attached, so using a
 * control affects nothing else here.
 */
#include "engine/ui/UiSample.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilders.h"

namespace engine::ui {

namespace {
// The sample's own colours beside the toolkit's: a gold bar, a blue icon and two more button looks.
constexpr Vec4 kGold = Rgb(0xFFC83D), kGoldEdge = Rgb(0xD99A00);
constexpr Vec4 kBlue = Rgb(0x3FA9F5), kBlueEdge = Rgb(0x1F7FC4);

// Starts from the default style, so edge height, corners and font stay the same as on other
// buttons.
ButtonStyle Painted(Vec4 face, Vec4 edge) {
    ButtonStyle s;
    s.face = face;
    s.edge = edge;
    return s;
}
}  // namespace

Node* BuildUiSample(World& world) {
    Node* canvas = MakeCanvas(world);
    MakeMask(canvas);
    // Over the view: the level title in white with a dark outline, and the wave bar.
    MakeLabel(canvas, "Title", "LEVEL 12", Placement::At(Vec2(0.5f, 1.f), Vec2(0.f, -140.f), Vec2(900.f, 120.f)),
              LabelStyle::OverScene(kTitleText));
    // At() also puts the pivot at the top: the title covers 140 to 260 px below the canvas top,
    // and this bar begins right at 260.
    MakeBar(canvas, "Wave Bar", Placement::At(Vec2(0.5f, 1.f), Vec2(0.f, -260.f), Vec2(760.f, 44.f)), 0.65f, kGold);

    Image* panel = MakePanel(canvas, "Panel", Placement::Center(Vec2(0.f, -40.f), Vec2(900.f, 1240.f)));
    Node* p = &panel->node();
    MakeLabel(p, "Heading", "Shield 盾牌", Placement::At(Vec2(0.5f, 1.f), Vec2(0.f, -70.f), Vec2(820.f, 110.f)),
              LabelStyle::OnPanel(kTitleText));
    MakeLabel(p, "Body", "Block the arrows, then throw your shield. 挡住箭雨，再掷出盾牌！",
              Placement::At(Vec2(0.5f, 1.f), Vec2(0.f, -200.f), Vec2(800.f, 220.f)),
              LabelStyle{kBodyText, Colors().ink, false, TextAlign::Center, TextVAlign::Middle, true});

    // The unlock cover: a radial fill over an icon-sized disc, and its percentage.
    const Placement icon = Placement::Center(Vec2(-220.f, 40.f), Vec2(220.f));
    MakeImage(p, "Icon", icon, kBlue, 110.f);
    // Shares the icon's placement, and its computed radius, 220 / 2 = 110, equals the icon's, so
    // the two discs coincide. The percentage below is plain text: change it along with 0.7.
    MakeRadial(p, "Cover", icon, 0.7f, Rgb(0x1B2A41, 0.55f));
    MakeLabel(p, "Percent", "70%", Placement::Center(Vec2(-220.f, 40.f), Vec2(220.f, 80.f)),
              LabelStyle::OverScene(56.f));

    MakeToggle(p, "Sound Switch", Placement::Center(Vec2(240.f, 110.f), Vec2(200.f, 100.f)), true);
    MakeLabel(p, "Sound", "SOUND 声音", Placement::Center(Vec2(240.f, 20.f), Vec2(320.f, 70.f)),
              LabelStyle::OnPanel(40.f));
    MakeDropdown(p, "Language", Placement::Center(Vec2(240.f, -100.f), Vec2(320.f, 120.f)), {"English", "中文"}, 0);

    MakeBar(p, "Unlock Progress", Placement::Center(Vec2(0.f, -220.f), Vec2(760.f, 48.f)), 0.4f);
    MakeButton(p, "CONTINUE", Placement::Center(Vec2(0.f, -350.f), Vec2(640.f, 160.f)));
    // The two lower buttons span x from -320 to -20 and from 20 to 320, lining up with the outer
    // edges of the 640 wide button above.
    MakeButton(p, "SKIP", Placement::Center(Vec2(-170.f, -515.f), Vec2(300.f, 140.f)), Painted(kBlue, kBlueEdge));
    MakeButton(p, "+1300", Placement::Center(Vec2(170.f, -515.f), Vec2(300.f, 140.f)), Painted(kGold, kGoldEdge));

    HorizontalLayout* dots =
        MakeRow(canvas, "Dots", Placement::At(Vec2(0.5f, 0.f), Vec2(0.f, 180.f), Vec2(600.f, 40.f)), 30.f);
    // All dots get the same placement because the row spaces them out: 4 x 30 plus 3 gaps of 30 is
    // 210 px, well within 600. The second is solid, as the current page would be.
    for (int i = 0; i < 4; ++i)
        MakeImage(&dots->node(), "Dot", Placement::Center(Vec2(0.f), Vec2(30.f)),
                  i == 1 ? Colors().knob : Rgb(0xFFFFFF, 0.45f), 15.f);
    return canvas;
}

}  // namespace engine::ui
