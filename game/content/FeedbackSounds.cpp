#include "game/content/FeedbackSounds.h"

#include "game/content/Jingles.h"
#include "game/content/SoundEffects.h"

const FeedbackSounds& FeedbackSounds::Get() {
    static const FeedbackSounds sounds = Make();
    return sounds;
}

FeedbackSounds FeedbackSounds::Make() {
    FeedbackSounds s;
    s.shieldThrow = SoundEffects::ShieldThrow();
    s.shieldSpin = SoundEffects::ShieldSpin();
    s.shieldAway = SoundEffects::ShieldAway();
    for (int i = 0; i < 3; ++i) s.impactKnock.push_back(SoundEffects::ImpactKnock(i));
    s.bodyFall = SoundEffects::BodyFall();
    s.squadRun = SoundEffects::SquadRun();
    s.squadDown = Jingles::SquadDown();
    s.warriorSteps = SoundEffects::WarriorSteps();
    s.cameraSwish = SoundEffects::CameraSwish();
    s.badgePop = SoundEffects::BadgePop();
    for (int i = 0; i < 3; ++i) s.coinClink.push_back(SoundEffects::CoinClink(i));
    s.defeatSting = Jingles::DefeatSting();
    s.countdownTick = SoundEffects::CountdownTick();
    return s;
}

std::vector<FeedbackSounds::Clip> FeedbackSounds::All() const {
    std::vector<Clip> all{shieldThrow, shieldSpin, shieldAway};
    all.insert(all.end(), impactKnock.begin(), impactKnock.end());
    all.insert(all.end(), {bodyFall, squadRun, squadDown, warriorSteps, cameraSwish, badgePop});
    all.insert(all.end(), coinClink.begin(), coinClink.end());
    all.insert(all.end(), {defeatSting, countdownTick});
    return all;
}
