/*
 * Decides whether the rate prompt opens for the stored level, delays its content and handles the
 * answer. IsDisplayPanel activates the panel and schedules OnRateGame by name; either button then
 * closes the panel and clears isShow, which makes later IsDisplayPanel calls return false.
 */
#include "game/ui/RateGame.h"

#include <algorithm>
#include <string_view>

#include "BuildSettings.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/core/G.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"

namespace {

constexpr float kPromptDelay = 0.5f;

}  // namespace

const char* RateGame::StoreUrl() { return BULWARK_STORE_URL; }

void RateGame::Awake() {
    // Invoke in IsDisplayPanel refers to the method by this string, so the two names must match.
    DefineOperation("OnRateGame", [this] { OnRateGame(); });
}

void RateGame::Start() { isShow = true; }

bool RateGame::IsDisplayPanel() {
    const RateGameConfig& config = G::dc.gd.rateGame;
    if (config.masterSwitch == 0 || !isShow) return false;
    const int level = Prefs::Get(StoredKeys::Level);
    if (std::find(config.displayLevels.begin(), config.displayLevels.end(), level) == config.displayLevels.end())
        return false;
    node().SetActive(true);
    if (rateGame) rateGame->SetActive(false);
    Invoke("OnRateGame", kPromptDelay);
    return true;
}

void RateGame::OnRateGame() {
    if (rateGame) rateGame->SetActive(true);
}

void RateGame::CancelBtnOnClick() {
    node().SetActive(false);
    isShow = false;
}

void RateGame::GoRateGameBtnOnClick() {
    OpenUrl();
    node().SetActive(false);
    isShow = false;
}

void RateGame::OpenUrl() {
    const std::string_view url = StoreUrl();
    if (url.rfind("https://", 0) != 0 || !engine::Device::IsWebUrl(url)) {
        engine::LogError("rate prompt: the build's store link is not an https link; nothing opened");
        return;
    }
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("url", {{"url", url}});
    engine::Device::OpenUrl(url);
}
