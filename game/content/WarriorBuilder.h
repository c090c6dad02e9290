#pragma once
// Builds the warrior: his root (the play scene's warrior and the "Warrilor" template share it) and the
// outfit templates "Characters/Models/Character" + name, one per outfit of the game data. The outfit
// model's layout is the rig of WarriorRig.h; its parts are low-poly rigid meshes (OutfitParts), and the
// outfits differ in colours, headgear, shoulders, chest armour and cape (OutfitLook): the camera sees them
// from behind, the shop's icons from the front.
#include <string>
#include <vector>

#include "game/content/OutfitLook.h"

namespace engine {
class Node;
class World;
}  // namespace engine
struct Skins;
class Warrilor;

class WarriorBuilder {
public:
    WarriorBuilder() = delete;
    /// Outfit looks; the outfit at position i of the game data wears look i modulo this.
    static constexpr int kLooks = OutfitLook::kCount;

    /// Registers one outfit template per record of `skins` (look by position) and the "Warrilor" template.
    static void RegisterTemplates(engine::World& world, const std::vector<Skins>& skins);
    /// Adds the Warrilor component under `root` and dresses him in the stored outfit, so that he is seen
    /// from the first frame (he rebuilds it himself 0.2 s after his first frame).
    static Warrilor* Build(engine::Node& root);
    /// Builds the outfit model of look `look` under `model`, the template's root.
    static void BuildOutfit(engine::Node& model, int look);
    /// Display names of the looks (for tools and screenshots).
    static std::string LookName(int look);
};
