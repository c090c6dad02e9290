#pragma once
// The lucky draw's look (assets/looks/luckdraw.json): canvas pixels on the 1080 x 1920 reference, the wheel
// centred a little above the middle. The wheel is laid out in its own units (the slots' icons 150 from its
// centre) and scaled up; the plate and the rims follow from its radius.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/UiBuilders.h"
#include "game/looks/LookReader.h"

struct LuckDrawLook {
    engine::Vec2 wheelCentre{0.f};
    engine::ui::Placement title, wheelLine, mainButton, noThanks;
    float titleSize = 0.f, wheelLineSize = 0.f, buttonText = 0.f, noThanksSize = 0.f;
    float wheelUnits = 1.f;                                           ///< the slots' radius in wheel units
    float wheelScale = 1.f;                                           ///< canvas pixels per wheel unit
    float plateMargin = 0.f, smallRimWidth = 0.f, bigRimWidth = 0.f;  ///< beyond the slots, the plate's, the rims'
    engine::Vec2 slotIcon{0.f};
    float slotIconRise = 0.f, slotLabelRise = 0.f, slotLabelSize = 0.f;
    engine::Vec4 plate{0.f};  ///< seen through a blinking slot
    engine::Vec4 divider{0.f}, smallRim{0.f}, smallRimFace{0.f}, bigRim{0.f}, bigRimFace{0.f};
    engine::Vec4 bulbOn{0.f}, bulbOff{0.f}, pointer{0.f}, pointerEdge{0.f}, prizeGlow{0.f};
    int smallBulbs = 0, bigBulbs = 0;
    float bigBannerRise = 0.f;  ///< the super draw's banner, up from the big rim's bottom
    engine::Vec2 bigBanner{0.f};
    float prizeGlowSize = 0.f, prizePicture = 0.f, prizeTextSize = 0.f;
    std::vector<std::string> bigTurntablePictures = std::vector<std::string>(2);  ///< Chinese, then English
    std::vector<std::string> slotPictures = std::vector<std::string>(2);  ///< the even slots' wedge, the odd ones'

    float PlateRadius() const { return wheelUnits * wheelScale + plateMargin; }

    template <class V>
    void Visit(V& v) {
        LOOK(wheelCentre);
        LOOK(title);
        LOOK(titleSize);
        LOOK(wheelLine);
        LOOK(wheelLineSize);
        LOOK(wheelUnits);
        LOOK(wheelScale);
        LOOK(plateMargin);
        LOOK(smallRimWidth);
        LOOK(bigRimWidth);
        LOOK(slotIcon);
        LOOK(slotIconRise);
        LOOK(slotLabelRise);
        LOOK(slotLabelSize);
        LOOK(plate);
        LOOK(divider);
        LOOK(smallRim);
        LOOK(smallRimFace);
        LOOK(bigRim);
        LOOK(bigRimFace);
        LOOK(bulbOn);
        LOOK(bulbOff);
        LOOK(smallBulbs);
        LOOK(bigBulbs);
        LOOK(pointer);
        LOOK(pointerEdge);
        LOOK(bigBannerRise);
        LOOK(bigBanner);
        LOOK(prizeGlow);
        LOOK(prizeGlowSize);
        LOOK(prizePicture);
        LOOK(prizeTextSize);
        LOOK(mainButton);
        LOOK(buttonText);
        LOOK(noThanks);
        LOOK(noThanksSize);
        v.Sized("bigTurntablePictures", bigTurntablePictures, 2);
        v.Sized("slotPictures", slotPictures, 2);
    }
};
