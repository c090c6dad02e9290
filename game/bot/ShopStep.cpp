/*
 * Plays one shop visit as a small state machine, one stage per frame. Act ticks the shared press
 * helper, then runs the current stage, which moves on by setting stage_. The path goes from tab to
 * draw, then either through the wait after a draw or through the choice of an owned tile, and both
 * ways end at the close button. Leave rewinds the stages and advances the visit count, whose
 * parity picks the tab.
 */
#include "game/bot/ShopStep.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/scene/Node.h"

namespace {
// This array and the next two are indexed together by visits_ % 2, so their entries must stay in
// the same order.
constexpr const char* kTabs[] = {"ShopUI/Card/Tabs/SkinTab", "ShopUI/Card/Tabs/ShieldTab"};
constexpr const char* kGrids[] = {"ShopUI/Card/SkinBottomUI", "ShopUI/Card/ShieldBottomUI"};
constexpr const char* kTiles[] = {"SkinItem_", "ShieldItem_"};  // the tiles' names, then their index
constexpr const char* kDraw = "ShopUI/Card/DrawButton";
constexpr const char* kBalance = "ShopUI/Card/CoinBar/CoinsText";
constexpr const char* kClose = "ShopUI/Card/CloseButton";
constexpr float kReadFor = 1.f;  // seconds the price and balance may take to show

// The owned tiles a finger can reach in the grid under `grid`: those without their padlock.
void OwnedTiles(const BotView& view, const engine::Node& grid, std::string_view prefix,
                std::vector<const engine::Node*>& out) {
    for (const auto& child : grid.children()) {
        const engine::Node& n = *child;
        // True only when the name starts with the prefix. A matching node is judged as a tile and
        // not searched further; other nodes are searched for tiles deeper down.
        if (n.name.rfind(prefix, 0) == 0) {
            const engine::Node* lock = n.Find("LockMark");
            // A tile with no padlock node counts as owned, as does one whose padlock is inactive.
            if (!(lock && lock->activeInHierarchy()) && view.Pressable(n)) out.push_back(&n);
            continue;
        }
        OwnedTiles(view, n, prefix, out);
    }
}

const engine::Node* FindTile(const engine::Node& grid, const std::string& name) {
    for (const auto& child : grid.children()) {
        if (child->name == name) return child.get();
        if (const engine::Node* inside = FindTile(*child, name)) return inside;
    }
    return nullptr;
}
}  // namespace

// Read as a player reads it: "1.2K" is at least 1200 (the shown figure is rounded to a tenth).
std::optional<int> ShopStep::ReadAmount(const std::string& text) {
    // The first character must be a digit, which turns away signs, spaces and words that strtod
    // would otherwise accept.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* rest = nullptr;
    const double value = std::strtod(text.c_str(), &rest);
    double scale = 1.0;
    if (*rest != '\0') {
        // One suffix letter at most: "1.2K" leaves "K" and passes, "1.2KB" gives none.
        if (rest[1] != '\0') return std::nullopt;
        switch (*rest) {
            case 'K':
                scale = 1e3;
                break;
            case 'M':
                scale = 1e6;
                break;
            case 'B':
                scale = 1e9;
                break;
            default:
                return std::nullopt;
        }
    }
    const double amount = std::floor(value * scale);
    // "3B" is 3e9, beyond int, and converting it would be undefined, so it is held at the largest
    // int.
    return amount > 2147483647.0 ? 2147483647 : static_cast<int>(amount);
}

void ShopStep::Leave(BotContext&) {
    press_.Forget();
    stage_ = Stage::Tab;
    ++visits_;
}

bool ShopStep::Act(BotContext& bot) {
    press_.Tick(bot);
    switch (stage_) {
        case Stage::Tab:
            ChooseTab(bot);
            break;
        case Stage::Draw:
            Draw(bot);
            break;
        case Stage::Drawing:  // the tabs and the close button wait for the draw's end; it wears what it won
            if (!press_.settling() && bot.view.Pressable(kClose)) stage_ = Stage::Close;
            break;
        case Stage::Wear:
            Wear(bot);
            break;
        case Stage::Wearing:
            PressTile(bot);
            break;
        case Stage::Close:
            press_.Press(bot, kClose);
            break;
    }
    return true;
}

void ShopStep::ChooseTab(BotContext& bot) {
    const int tab = visits_ % 2;
    // The tab is pressed until its grid shows; the draw also waits for the press to settle.
    if (bot.view.Shows(kGrids[tab]) && !press_.settling())
        stage_ = Stage::Draw;
    else
        press_.Press(bot, kTabs[tab]);
}

void ShopStep::Draw(BotContext& bot) {
    const std::optional<int> price = ReadAmount(bot.view.TextOf(kDraw));
    const std::optional<int> balance = ReadAmount(bot.view.TextOf(kBalance));
    if (!price || !balance) {
        if (bot.onScreenFor > kReadFor) stage_ = Stage::Wear;  // nothing to read: no draw
        return;
    }
    // A balance equal to the price is enough to draw.
    if (*balance < *price)
        stage_ = Stage::Wear;
    else if (press_.Press(bot, kDraw))
        stage_ = Stage::Drawing;
}

void ShopStep::Wear(BotContext& bot) {
    // Set first, so that both early returns below lead straight to closing.
    stage_ = Stage::Close;
    if (std::uniform_real_distribution<float>(0.f, 1.f)(bot.choices) >= kWear) return;
    const int tab = visits_ % 2;
    const engine::Node* grid = bot.view.Element(kGrids[tab]);
    std::vector<const engine::Node*> owned;
    if (grid) OwnedTiles(bot.view, *grid, kTiles[tab], owned);
    if (owned.empty()) return;
    // The upper bound is inclusive, hence size - 1; on an empty list that would wrap round, so the
    // return above must come first. The name is kept rather than the node, and PressTile looks it
    // up again each frame.
    wearing_ = owned[std::uniform_int_distribution<size_t>(0, owned.size() - 1)(bot.choices)]->name;
    wearingFor_ = 0.f;
    stage_ = Stage::Wearing;
}

void ShopStep::PressTile(BotContext& bot) {
    const engine::Node* grid = bot.view.Element(kGrids[visits_ % 2]);
    const engine::Node* tile = grid ? FindTile(*grid, wearing_) : nullptr;
    wearingFor_ += bot.dt;
    // Closing follows a press that went through, a tile no longer found, or more than kReadFor
    // seconds of trying, so a tile that can't be pressed does not hold up the visit.
    if ((tile && press_.Press(bot, *tile)) || !tile || wearingFor_ > kReadFor) stage_ = Stage::Close;
}
