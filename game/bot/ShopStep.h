#pragma once
// A visit to the shop (opened from the level's start screen now and then): the tab of outfits on one
// visit, of shields on the next; a draw when the balance shown covers the price on the draw button (the
// item won is worn at once); without a draw, on kWear of the visits, a tap on one of the owned tiles in
// view, which wears it; then the close button.
#include <optional>
#include <string>

#include "game/bot/BotPress.h"
#include "game/bot/BotStep.h"

class ShopStep : public BotStep {
public:
    static constexpr float kWear = 0.5f;

    /// A number as the shop shows it ("750", "1.2K"); none when the text is not one.
    static std::optional<int> ReadAmount(const std::string& text);

    bool Act(BotContext& bot) override;
    void Leave(BotContext&) override;
    void SceneLoaded() override { press_.Forget(); }

private:
    enum class Stage { Tab, Draw, Drawing, Wear, Wearing, Close };
    void ChooseTab(BotContext& bot);
    void Draw(BotContext& bot);
    void Wear(BotContext& bot);
    void PressTile(BotContext& bot);

    BotPress press_;
    Stage stage_ = Stage::Tab;
    int visits_ = 0;
    std::string wearing_;  // the tile chosen to wear
    float wearingFor_ = 0.f;
};
