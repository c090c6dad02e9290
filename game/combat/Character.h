#pragma once
// The outfit model's own component. For now the shield in his hand, which the shop changes; the arrows
// that reach the body and the death come with the warrior's own build.
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class Character : public engine::Component {
public:
    engine::Ref<engine::Node> shield;           ///< the shield model shown
    engine::Ref<engine::Node> shieldContainer;  ///< the hand mount; the model's "Juese/dunPos" when unset

    /// Mounts the shield of the stored "shield_index" from its template "Shields/Models/" + name (for now only
    /// when that template exists). On the model's first frame and whenever the shop changes the shield.
    void ExchangeShield();
    void Start() override { ExchangeShield(); }
};
