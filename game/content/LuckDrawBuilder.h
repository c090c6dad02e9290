#pragma once
// Builds the lucky-draw overlay of the play scene under the canvas and wires it into the controller and its
// LuckPanel:
//
//   LuckDrawUIBg                      the dimming behind it
//   LuckDrawUI                        LuckPanel; hidden until EnterLuckDraw
//     TitleText                       "LUCKY DRAW"
//     TurntablePanel
//       TurntableText                 the small wheel's line; SuperTitle the big wheel's
//       Turntable                     scaled in as a wheel is set up
//         SmallBg, BigBg              the two rims (BigBg carries BigTurntableImg, the language's banner)
//         TurntableBg                 the plate under the slots
//         Prizes/Wheel                the wheel that turns: Slot0..5, each a SlotBg wedge with its Icon and Label
//         TurntableCore, TurntablePointer
//     PrizePanel                      the pop-up: PrizeShowImage, PrizeText
//     GoButton, LookAdButton, ResetButton, NoThanks
//
// Slot k's wedge is centred 60 x k degrees clockwise from the pointer (the wheel turns counter-clockwise),
// so the turn a prize asks for brings its slot under the pointer.
class GameManager;
namespace engine {
class Node;
}

class LuckDrawBuilder {
public:
    LuckDrawBuilder() = delete;
    /// The overlay under `canvas`; `gm->coinsText` is the balance the panel shows.
    static void Build(engine::Node* canvas, GameManager* gm);
    /// The button paths under "Canvas", for the bot and the tests.
    static constexpr const char* kGoPath = "LuckDrawUI/GoButton";
    static constexpr const char* kLookAdPath = "LuckDrawUI/LookAdButton";
    static constexpr const char* kResetPath = "LuckDrawUI/ResetButton";
    static constexpr const char* kNoThanksPath = "LuckDrawUI/NoThanks";
};
