#pragma once
// The result screen: the victory or failure panel, and the unlock panel that replaces it after a won level.
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class ResultUI : public engine::Component {
public:
    engine::Node* resultPanel = nullptr;  ///< scene
    engine::Node* unlockPanel = nullptr;  ///< scene
    bool isSuccess = false;               ///< the form last shown

    /// Opens the result panel in its success or failure form.
    void ShowResult(bool isSuccess);
    /// Swaps the result panel for the unlock panel.
    void ShowUnlockPanel();
};
