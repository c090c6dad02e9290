#pragma once
// Builds the shield templates "Shields/Models/" + name, one per shield of the game data:
//
//   <root>     tag "Shield"; a kinematic body and its collider (the hand carries it), and a clip player
//              with the clip "spin" for its flight (stopped while it is carried)
//     Model    the shield itself, its face looking along +z, its width along x
//
// The shields differ in outline, rim, emblem and colours (ShieldLook, made into a mesh by ShieldParts), and
// all are about as wide, so that each covers the same arc of the sweep.
#include <string>
#include <vector>

#include "game/content/ShieldLook.h"

namespace engine {
class Node;
class World;
}  // namespace engine
struct Shields;

class ShieldBuilder {
public:
    ShieldBuilder() = delete;
    /// Shield looks; the shield at position i of the game data wears look i modulo this.
    static constexpr int kLooks = ShieldLook::kCount;

    /// Registers one template per record of `shields` (look by position), and "Shields/Models/1" (look 0)
    /// when the data has no shield of that name: it is the shield worn before the game data is loaded.
    static void RegisterTemplates(engine::World& world, const std::vector<Shields>& shields);
    /// Builds the shield of look `look` under `root`, the template's root.
    static void Build(engine::Node& root, int look);
    static std::string LookName(int look);
    /// The look a copy of a shield template wears, by the copy's name ("3(Clone)" is shield "3" of the loaded
    /// game data; look 0 for a name the data does not have, as RegisterTemplates gives it).
    static const ShieldLook& LookOfCopy(const std::string& copyName);
};
