#include "game/core/Prepare.h"

#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "game/core/SDKManager.h"
#include "game/core/Scenes.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/data/StoredTime.h"

bool Prepare::isLoadAd = false;
bool Prepare::withLoadingScreen = false;

namespace {

// The device's local time now, in the stored form, and as the log shows it.
struct Now {
    std::string stored;
    std::string shown;
};

Now LocalNow() {
    const engine::LocalDateTime at = engine::Device::LocalNow();
    const auto when = StoredTime::Clock::time_point(std::chrono::seconds(engine::UnixSeconds(at))) +
                      std::chrono::milliseconds(at.millisecond);
    return {StoredTime::Encode(when), engine::FormatDateTime(at)};
}

}  // namespace

void Prepare::Start() {
    FirstLoginMark();
    LoginMark();
    SDKManager::AdNetworkInit();
    world().LoadScene(NextSceneName());  // takes effect after this frame: the language is stored first
    DetectDefaultLanguage();
}

void Prepare::FirstLoginMark() {
    if (Prefs::Has(StoredKeys::FirstLoginTime.name)) return;
    const Now now = LocalNow();
    Prefs::Set(StoredKeys::FirstLoginTime, now.stored);
    engine::LogInfo("Saving first login time:", now.shown);
}

void Prepare::LoginMark() {
    const Now now = LocalNow();
    Prefs::Set(StoredKeys::LoginTime, now.stored);
    engine::LogInfo("Saving login time:", now.shown);
}

void Prepare::DetectDefaultLanguage() {
    if (!Prefs::GetOr(StoredKeys::Language, "").empty()) return;
    engine::LogInfo("langCode", LanguageCodeOf(engine::Device::SystemLanguage()));
    Prefs::Set(StoredKeys::Language, "en");  // the stored default is English whatever the device says
}

std::string Prepare::LanguageCodeOf(const std::string& systemLanguage) {
    if (systemLanguage == "zh") return "cn";
    if (systemLanguage == "ko") return "kr";
    if (systemLanguage == "ja") return "jp";
    if (systemLanguage == "ru") return "ru";
    return "en";
}

std::string Prepare::NextSceneName() const {
    // The loading screen waits for a tap: only a world that is drawn (a window) can get one.
    const bool drawn = world().GetService<engine::Renderer>() != nullptr;
    return withLoadingScreen && drawn ? Scenes::LOADING_SCENE : Scenes::PLAY_SCENE;
}
