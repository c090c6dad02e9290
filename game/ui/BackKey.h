#pragma once
// The back key (Escape on a keyboard, the phone's back button): it closes the topmost open panel of its
// canvas the way the panel's own close control does, by pressing that control, so that the sounds, the
// trace and every rule of the control apply. One press closes one panel.
//
// The panels are listed topmost first, each with the control that closes it. The topmost open panel
// decides: when its control is not there yet (the lucky draw before its "No,Thanks" shows, the rate prompt
// before its question), or when it has none (the result and unlock screens, whose ways on advance, skip
// or give up a level or a goods), the key does nothing, and never reaches a panel below it. An open
// drop-down list closes first.
//
// Trace: {"event":"back","panel":name} when the key closed a panel, "none" when nothing was open, or
// {"panel":name,"closed":false} when the topmost panel cannot be closed so.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class BackKey : public engine::Component {
public:
    struct Panel {
        std::string name;   ///< for the trace
        std::string root;   ///< the panel's node, a path under the canvas; open while active
        std::string close;  ///< the control that closes it (a Button), a path under the canvas; empty: none
    };
    /// Topmost first.
    std::vector<Panel> panels;

    /// The play scene's panels, for a BackKey on its "Canvas".
    static std::vector<Panel> PlayScenePanels();

    /// Does what the key does now: true when it closed something.
    bool Back();
    /// True while the key has something to act on: an open drop-down list or an open panel (even one it
    /// cannot close yet). A browser page keeps its back gesture for the game only then.
    bool HasOpenPanel() const;

    void Update() override;
};
