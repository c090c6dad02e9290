#pragma once
// Records in the trace when the screen or panel it sits on opens and closes ("screen" events), so that a
// run can be read without looking at it:
//   {"name":"result","open":true,"result":"victory","reward":312}   opened, with what it shows (`details`)
//   {"name":"result","open":false}                                  closed (hidden, or gone with its scene)
// A screen opens when its node becomes active in the hierarchy and closes when it stops being so.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Component.h"

class ScreenTrace : public engine::Component {
public:
    std::string screenName;  ///< "result", "unlock", "revive", "rate"
    /// Extra fields of the next "opened" event; set before the screen is shown.
    nlohmann::json details = nlohmann::json::object();

    /// Records the screen as opened with `details` (again, when it is shown anew while already open).
    void RecordOpen();

    void OnEnable() override { RecordOpen(); }
    void OnDisable() override;
};
