#pragma once
// The screens' look (assets/looks/screens.json): the result, unlock, revive and rate screens and the coin
// counter outside play, in canvas pixels on the 1080 x 1920 reference.
#include "engine/math/Math.h"
#include "engine/ui/UiBuilders.h"
#include "game/looks/LookReader.h"

struct ResultLook {
    engine::ui::Placement card, title, rewardLine, rewardCoin, wide, left, right;
    float titleSize = 0.f, levelSize = 0.f, art = 0.f, rewardSize = 0.f, rewardCoinsSize = 0.f;
    float rewardTextRight = 0.f, rewardAmountLeft = 0.f;  ///< insets of "REWARD:" and of the amount
    engine::Vec2 artAt{0.f};
    engine::Vec4 amountColor{0.f};
    template <class V>
    void Visit(V& v) {
        LOOK(card);
        LOOK(title);
        LOOK(titleSize);
        LOOK(levelSize);
        LOOK(art);
        LOOK(artAt);
        LOOK(rewardLine);
        LOOK(rewardSize);
        LOOK(rewardTextRight);
        LOOK(rewardCoin);
        LOOK(rewardCoinsSize);
        LOOK(rewardAmountLeft);
        LOOK(amountColor);
        LOOK(wide);
        LOOK(left);
        LOOK(right);
    }
};

struct UnlockLook {
    engine::ui::Placement card, frame, name, button, quiet;
    float frameSize = 0.f, icon = 0.f, nameSize = 0.f, coverInset = 0.f;
    engine::Vec4 cover{0.f};
    template <class V>
    void Visit(V& v) {
        LOOK(card);
        LOOK(frame);
        LOOK(frameSize);
        LOOK(icon);
        LOOK(cover);
        LOOK(coverInset);
        LOOK(name);
        LOOK(nameSize);
        LOOK(button);
        LOOK(quiet);
    }
};

struct ReviveLook {
    engine::ui::Placement title, card, countdown, button, quiet;
    float titleSize = 0.f, countdownFace = 0.f, countdownSize = 0.f;
    engine::Vec4 ringTrack{0.f}, ring{0.f};
    template <class V>
    void Visit(V& v) {
        LOOK(title);
        LOOK(titleSize);
        LOOK(card);
        LOOK(countdown);
        LOOK(countdownFace);
        LOOK(countdownSize);
        LOOK(ringTrack);
        LOOK(ring);
        LOOK(button);
        LOOK(quiet);
    }
};

/// The rate prompt over the victory; its card stands exactly on the result's (so that neither shows round
/// the other's edges).
struct RateLook {
    engine::ui::Placement question, button, quiet;
    engine::Vec4 dim{0.f}, star{0.f};
    float starSize = 0.f, starGap = 0.f, starsY = 0.f;
    template <class V>
    void Visit(V& v) {
        LOOK(dim);
        LOOK(question);
        LOOK(star);
        LOOK(starSize);
        LOOK(starGap);
        LOOK(starsY);
        LOOK(button);
        LOOK(quiet);
    }
};

/// The toast: a pill a little above the middle.
struct ToastLook {
    engine::ui::Placement place;
    engine::Vec4 color{0.f};
    float textSize = 0.f, textInset = 0.f;
    template <class V>
    void Visit(V& v) {
        LOOK(place);
        LOOK(color);
        LOOK(textSize);
        LOOK(textInset);
    }
};

/// The coins that fly to the counter, and the counter's swell as they land.
struct CoinFlightLook {
    float coinSize = 0.f;   ///< as big as the counter's own coin
    float blowScale = 1.f;  ///< the counter swells to this and back
    float blowTime = 1.f;   ///< seconds
    template <class V>
    void Visit(V& v) {
        LOOK(coinSize);
        LOOK(blowScale);
        LOOK(blowTime);
    }
};

/// The loading screen: its logo and call on the reference, the warrior and the cloud transition in scene units.
struct LoadingLook {
    engine::ui::Placement logo, tapToPlay;
    float tapToPlaySize = 0.f;
    engine::Vec3 playerAngles{0.f};     ///< facing the player
    float transitionDistance = 1.f;     ///< before the camera, inside its view
    engine::Vec2 transitionSize{1.f};   ///< the view at that distance, for windows up to 5:6
    engine::Vec2 transitionTiles{1.f};  ///< the picture's repeats across it
    template <class V>
    void Visit(V& v) {
        LOOK(logo);
        LOOK(tapToPlay);
        LOOK(tapToPlaySize);
        LOOK(playerAngles);
        LOOK(transitionDistance);
        LOOK(transitionSize);
        LOOK(transitionTiles);
    }
};

/// The colours of the screens' drawn pictures: the victory's rays and sparkles, the defeat's grey cracked
/// shield with its arrow, the unlock frame cool and gold, the outfit stand-in's tunic.
struct ScreenPicturesLook {
    engine::Vec4 ray{0.f}, sparkle{0.f}, shine{0.f}, greyRim{0.f}, greyFace{0.f}, greyEmblem{0.f}, crack{0.f};
    engine::Vec4 fletch{0.f}, frameCool{0.f}, frameCoolInner{0.f}, frameGold{0.f}, frameGoldInner{0.f};
    engine::Vec4 outfitTunic{0.f}, outfitTunicDark{0.f};
    int rays = 0;
    template <class V>
    void Visit(V& v) {
        LOOK(rays);
        LOOK(ray);
        LOOK(sparkle);
        LOOK(shine);
        LOOK(greyRim);
        LOOK(greyFace);
        LOOK(greyEmblem);
        LOOK(crack);
        LOOK(fletch);
        LOOK(frameCool);
        LOOK(frameCoolInner);
        LOOK(frameGold);
        LOOK(frameGoldInner);
        LOOK(outfitTunic);
        LOOK(outfitTunicDark);
    }
};

struct ScreensLook {
    // [SECTION] shared: the counter outside play (where the HUD's stands), the cards' heading, titles' shadows
    engine::ui::Placement coinsText, coinsIcon, cardHeading;
    float coinsSize = 0.f;
    engine::Vec4 muted{0.f};        ///< quiet captions on panels
    engine::Vec4 titleShadow{0.f};  ///< the drop shadow of titles over the view
    engine::Vec2 shadowOffset{0.f};
    engine::Vec4 loadingMask{0.f};
    ResultLook result;
    UnlockLook unlock;
    ReviveLook revive;
    RateLook rate;
    ToastLook toast;
    CoinFlightLook coinFlight;
    LoadingLook loading;
    ScreenPicturesLook pictures;
    template <class V>
    void Visit(V& v) {
        LOOK(coinsText);
        LOOK(coinsSize);
        LOOK(coinsIcon);
        LOOK(cardHeading);
        LOOK(muted);
        LOOK(titleShadow);
        LOOK(shadowOffset);
        LOOK(loadingMask);
        LOOK(result);
        LOOK(unlock);
        LOOK(revive);
        LOOK(rate);
        LOOK(toast);
        LOOK(coinFlight);
        LOOK(loading);
        LOOK(pictures);
    }
};
