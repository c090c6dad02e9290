#pragma once
// Shows an effect node and starts its particle effects again from the beginning, so that an effect shown a
// second time (a second hit, a second fall) bursts again instead of staying as it was.
namespace engine {
class Node;
}

class FxReplay {
public:
    FxReplay() = delete;
    /// Activates `node` and restarts every particle effect on it and below it; nothing for a null node.
    static void Show(engine::Node* node);
};
