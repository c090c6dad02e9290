#pragma once
// Builds the warrior's node tree (the play scene's warrior and the "Warrilor" template share it).
namespace engine {
class Node;
}
class Warrilor;

class WarriorBuilder {
public:
    WarriorBuilder() = delete;
    /// Adds the Warrilor component and the outfit model "Character" with its "Juese" and "TargetPoint".
    static Warrilor* Build(engine::Node& root);
};
