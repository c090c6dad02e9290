#pragma once
// Builds the warrior's node tree (the play scene's warrior and the "Warrilor" template share it):
//
//   <root>            Warrilor
//     Character       the outfit model, which the end-of-level run moves
//       Juese         the figure, facing +z: "Body" (one merged mesh) and the shield mount "dunPos"
//         Body
//         dunPos      the hand mount: "Shield", a big round shield with rim and emblem
//       TargetPoint   the aim point of the arrows, on his chest
//       Shadow        the soft shadow at his feet
namespace engine {
class Node;
}
class Warrilor;

class WarriorBuilder {
public:
    WarriorBuilder() = delete;
    /// Adds the Warrilor component and the outfit model "Character" under `root`.
    static Warrilor* Build(engine::Node& root);
    /// The outfit model's figure, mount, shield, aim point and shadow under `character`.
    static void BuildOutfit(engine::Node& character);
};
