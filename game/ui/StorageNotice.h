#pragma once
// Tells the player, once a run, that their progress will not be kept: a browser that keeps no site data for
// the page (blocked storage, a private window without it) plays on in memory, and nothing else on screen
// would say that a reload starts over. Shown as a toast in the player's language when the play scene starts.
#include "engine/scene/Component.h"

class StorageNotice : public engine::Component {
public:
    /// How long the toast holds, in seconds: a sentence, not a word.
    static constexpr float kSeconds = 3.f;
    void Start() override;

    /// Forgets that the notice was shown (a new run, in tests).
    static void Reset();
};
