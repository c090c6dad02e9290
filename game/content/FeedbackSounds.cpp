/*
 * Keeps one set of feedback clips for the whole run. Get makes the set on first use unless Hold
 * has already put one there, and Measure runs the same Make for names and lengths only.
 */
#include "game/content/FeedbackSounds.h"

#include <optional>

#include "engine/audio/Synth.h"
#include "game/content/Jingles.h"
#include "game/content/SoundEffects.h"

namespace {

std::optional<FeedbackSounds>& Held() {
    static std::optional<FeedbackSounds> held;
    return held;
}

}  // namespace

const FeedbackSounds& FeedbackSounds::Get() {
    std::optional<FeedbackSounds>& held = Held();
    if (!held) held = Make();
    return *held;
}

void FeedbackSounds::Hold(FeedbackSounds sounds) { Held() = std::move(sounds); }

FeedbackSounds FeedbackSounds::Measure() {
    // This must stay a named local: it has to be alive while Make runs, and it ends only after the
    // returned set is built.
    engine::LengthsOnly measure;
    return Make();
}

FeedbackSounds FeedbackSounds::Make() {
    // A new clip has to be added both here and in All, which lists the fields by hand.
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
