#include "game/audio/Haptics.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"

bool Haptics::androidInited = false;

void Haptics::Feedback(float intensity) {
    int level = std::min(2, static_cast<int>(std::fabs(intensity) / 0.33f));
    Feedback(static_cast<HapticIntensity>(level));
}

void Haptics::Feedback(HapticIntensity hapticIntensity) {
    if (Prefs::Get(StoredKeys::Haptic) == 0) return;
    SetVibratorAndroid(static_cast<int>(hapticIntensity));
}

void Haptics::SetVibratorAndroid(int intensityLevel) {
    if (!androidInited) InitVibratorAndroid();
    const char* strength = intensityLevel == 0 ? "Light" : intensityLevel == 1 ? "Medium" : "Heavy";
    engine::World* world = engine::World::current();
    if (world && world->trace().on()) world->trace().Record("haptic", {{"intensity", strength}});
}

void Haptics::InitVibratorAndroid() {
    androidInited = true;
    engine::LogInfo("Haptics::InitVibratorAndroid!");
}
