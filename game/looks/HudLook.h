#pragma once
// The HUD's look (assets/looks/hud.json): canvas pixels on the 1080 x 1920 reference, anchored to the
// screen's edges. What shows while projectiles fly stands in the strip below the warrior's chest, so that
// a player sees them from their first frames; what shows only before play or in the throw stands over the
// view ("anchor" [0.5, 0.5] with the pivot at the bottom: kept at its distance from the screen's centre,
// as the view keeps its framing about the centre at every shape).
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/UiBuilders.h"
#include "game/looks/LookReader.h"

struct PraiseLook {
    std::string word;
    engine::Vec4 face{1.f}, edge{1.f};
    template <class V>
    void Visit(V& v) {
        LOOK(word);
        LOOK(face);
        LOOK(edge);
    }
};

/// The drawn pictures of the HUD and the shop: the hand, the chevrons and halo of the hints, the praise badge.
struct HudPicturesLook {
    engine::Vec4 glove{0.f}, gloveLine{0.f}, cuff{0.f}, hint{0.f}, halo{0.f}, sparkle{0.f}, shine{0.f};
    float line = 0.f;  ///< outline thickness of the glove
    engine::Vec2 ribbon{0.f};
    float ribbonEdge = 0.f;  ///< how much of the darker edge shows below the face
    float praiseSize = 0.f;
    float tilt = 0.f;  ///< degrees, counter-clockwise
    template <class V>
    void Visit(V& v) {
        LOOK(glove);
        LOOK(gloveLine);
        LOOK(line);
        LOOK(cuff);
        LOOK(hint);
        LOOK(halo);
        LOOK(ribbon);
        LOOK(ribbonEdge);
        LOOK(praiseSize);
        LOOK(tilt);
        LOOK(shine);
        LOOK(sparkle);
    }
};

struct HudLook {
    using Placement = engine::ui::Placement;
    // [SECTION] before play: the level's caption on its ribbon, the tip, the drag hint and its picture
    Placement levelText, ribbon;
    float levelSize = 0.f;
    engine::Vec4 ribbonColor{0.f};
    Placement tipText, dragTips, guide, guideTrack, throwGuide, throwShaft;
    float tipSize = 0.f, dragSize = 0.f;
    float swipe = 0.f;     ///< how far the hand travels each way
    float chevronX = 0.f;  ///< the drag track's chevrons, either side
    float handHalo = 0.f;  ///< the halo under the hand
    engine::Vec4 guideColor{0.f};
    Placement shopButton, settingsButton, nextButton;

    // [SECTION] the coins and the wave bar with its flags
    Placement coinBar, coinIcon;
    float coinSize = 0.f;
    float coinTextInset = 0.f;
    Placement waveBar;
    engine::Vec4 barTrack{0.f}, barFill{0.f};
    float barInset = 0.f;
    float poleHeight = 0.f, poleWidth = 0.f, knobSize = 0.f;
    engine::Vec2 cloth{0.f};
    engine::Vec4 pole{0.f}, clothColor{0.f}, knob{0.f};

    // [SECTION] the praise and the final wave's warning, in one place (they never show together)
    Placement praise;
    float praiseScale = 1.f;
    std::vector<PraiseLook> praises = std::vector<PraiseLook>(6);  ///< English first, the other from index 3 on
    Placement warning;
    engine::Vec4 warningColor{0.f}, warningStripe{0.f};
    float warningSize = 0.f, warningRadius = 0.f, warningMark = 0.f, warningBang = 0.f;

    // [SECTION] the trial controls, small and faint in the bottom-left corner
    Placement trialCoins, trialToast;
    engine::Vec4 trialColor{0.f};
    float trialOpacity = 1.f;

    HudPicturesLook pictures;

    template <class V>
    void Visit(V& v) {
        LOOK(levelText);
        LOOK(levelSize);
        LOOK(ribbon);
        LOOK(ribbonColor);
        LOOK(tipText);
        LOOK(tipSize);
        LOOK(dragTips);
        LOOK(dragSize);
        LOOK(guide);
        LOOK(guideTrack);
        LOOK(guideColor);
        LOOK(chevronX);
        LOOK(handHalo);
        LOOK(swipe);
        LOOK(throwGuide);
        LOOK(throwShaft);
        LOOK(shopButton);
        LOOK(settingsButton);
        LOOK(nextButton);
        LOOK(coinBar);
        LOOK(coinIcon);
        LOOK(coinSize);
        LOOK(coinTextInset);
        LOOK(waveBar);
        LOOK(barTrack);
        LOOK(barFill);
        LOOK(barInset);
        LOOK(poleHeight);
        LOOK(poleWidth);
        LOOK(knobSize);
        LOOK(cloth);
        LOOK(pole);
        LOOK(clothColor);
        LOOK(knob);
        LOOK(praise);
        LOOK(praiseScale);
        v.Sized("praises", praises, 6);
        LOOK(warning);
        LOOK(warningColor);
        LOOK(warningStripe);
        LOOK(warningSize);
        LOOK(warningRadius);
        LOOK(warningMark);
        LOOK(warningBang);
        LOOK(trialCoins);
        LOOK(trialToast);
        LOOK(trialColor);
        LOOK(trialOpacity);
        LOOK(pictures);
    }
};
