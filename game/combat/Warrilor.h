#pragma once
// The warrior on the platform. For now the operations the controller calls: whether he is dead, raising
// and lowering the shield, and the run to the next platform; his outfit, shield and animations come with
// the warrior's own build.
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class Warrilor : public engine::Component {
public:
    engine::Ref<engine::Node> character;  ///< the current outfit model (scene)
    bool isDie = false;                   ///< killed in this level (the body sets it)
    bool isDefending = false;
    bool running = false;

    /// Whether he is dead; when he is, the spawner is stopped too (on every such call).
    bool IsDead();
    /// A touch starts in play: he raises the shield.
    void ControlStart();
    /// A touch ends: the shield goes back to idle.
    void ShieldIdleAni();
    /// Starts the run animation.
    void Run();
    /// Ends the run.
    void RunFinish();
    /// Rebuilds the outfit model from the stored "outfit_index" (despite its name; the shop calls it after an
    /// outfit is picked). For now only when the outfit's template "Characters/Models/Character" + name exists.
    void ExchangeShield();
    /// The outfit model's node, which the controller moves between platforms.
    engine::Node* GetCharacter() const { return character.get(); }
};
