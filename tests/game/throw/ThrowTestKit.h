#pragma once
// What the throw's tests share: the play scene with physics and empty waves, put in phase ThrowShield with
// the camera at its overview (as the end of the last wave leaves it), aimed and thrown with touches through
// engine::Input, and read from the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/throw/DrawLine.h"
#include "game/throw/EnemyDatas.h"
#include "tests/game/combat/CombatTestKit.h"

namespace throwkit {

using combatkit::kCentreX;
using combatkit::kFingerY;

/// How far the finger moves per move event in these tests, pixels.
inline constexpr float kStep = 4.f;

/// The ids of the members along a path, in order.
inline std::vector<int> IdsOf(const ThrowPath& p) {
    std::vector<int> out;
    for (auto& m : p.chain) out.push_back(m->GetComponent<EnemyDatas>()->id);
    return out;
}

inline engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0.f, v.z}; }

/// The squad these tests lay their lines against, as level 1's: members 1 at (-2.5, 0, 0), 2 (the key enemy)
/// at (0, 0, 1.5) and 3 at (2.5, 0, 0) from the anchor; level 2's key enemy is another (id 5).
inline void ThreeArchers(nlohmann::json& data) {
    nlohmann::json& enemys = data["enemys"];
    for (size_t i = enemys.size(); i-- > 0;)  // the squad is placed from every record of an id
        if (enemys[i]["id"] >= 1 && enemys[i]["id"] <= 3) enemys.erase(i);
    enemys.push_back({{"id", 1}, {"type", 1}, {"localX", -2.5}, {"localY", 0.0}, {"localZ", 0.0}});
    enemys.push_back({{"id", 2}, {"type", 2}, {"localX", 0.0}, {"localY", 0.0}, {"localZ", 1.5}});
    enemys.push_back({{"id", 3}, {"type", 3}, {"localX", 2.5}, {"localY", 0.0}, {"localZ", 0.0}});
    data["levels"][0]["enemys"] = {1, 2, 3};
    data["levels"][0]["point"] = 2;
    data["levels"][1]["point"] = 5;
}

class ThrowWorld : public combatkit::CombatWorld {
public:
    /// Boots level `level` (stored "Level") of the packaged data changed by `edit` and enters the throw:
    /// phase ThrowShield, the camera at the overview station.
    void BootToThrow(int level = 1, const std::function<void(nlohmann::json&)>& edit = {}) {
        g.prefs().SetInt("Level", level);
        Boot(edit);
        gm()->gp = GamePhase::ThrowShield;
        engine::Node* station = g.world->Find("godCameraPos")->GetChild(0);
        camera()->SetPosition(station->position());
        camera()->SetRotation(station->rotation());
        g.Frames(1);
    }

    DrawLine* line() const { return DrawLine::instance; }
    engine::Node* camera() const { return &engine::Camera::MainCamera(*g.world)->node(); }
    engine::Node* squad() const { return g.world->Find("Enemys_Location"); }
    engine::Node* holder() const { return g.world->Find("dunPai_parent"); }
    engine::Node* carrier() const { return g.world->FindIncludingInactive("dunPos")->GetChild(0); }
    /// The squad member of record id `id`.
    engine::Node* Member(int id) const {
        for (auto& m : squad()->children())
            if (auto* e = m->GetComponent<EnemyDatas>(); e && e->id == id) return m.get();
        return nullptr;
    }
    /// Puts member `id` at `local` under the squad's anchor (physics sees it at once).
    void Place(int id, engine::Vec3 local) const { Member(id)->localPosition = local; }

    /// Lays members out so that the line at `degrees` hits them in `order`, each next one 4 units along the
    /// reflection off the one before and a little off its centre, so that the line turns; the others stand
    /// far off to the side.
    void LayOut(int degrees, const std::vector<int>& order) {
        const engine::Vec3 anchor = squad()->position();
        for (int id = 1; id <= 3; ++id) Place(id, {40.f + 10.f * id, 0.f, 0.f});
        engine::Vec3 from = line()->Origin(), dir = line()->Direction(static_cast<float>(degrees));
        float ahead = 8.f;
        ThrowPath p;
        for (int id : order) {
            const engine::Vec3 side = glm::normalize(glm::cross(engine::Up(), dir));
            Place(id, Flat(from + dir * ahead + side * 0.2f - anchor));
            line()->TracePath(static_cast<float>(degrees), p);
            from = p.finishList[p.finishList.size() - 2];
            dir = glm::normalize(p.finishList.back() - from);
            ahead = 4.f;
        }
        line()->TracePath(static_cast<float>(degrees), p);
        ASSERT_EQ(IdsOf(p), order);
    }

    /// Presses at the centre and moves one event a frame, `degrees` events towards its side.
    void Aim(int degrees) {
        Press(kCentreX);
        float x = kCentreX;
        for (int i = 0; i < std::abs(degrees); ++i) {
            x += degrees > 0 ? kStep : -kStep;
            MoveTo(x);
        }
    }
    void Throw(int degrees) {
        Aim(degrees);
        Release();
    }
    /// Frames until the phase has left ThrowShield, at most `seconds` of them.
    void RunUntilThrowEnds(double seconds = 12.0) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02) && gm()->gp == GamePhase::ThrowShield; ++i) g.Frames(1);
    }

    /// The ids of the "enemy" events of `action`, in order.
    std::vector<int> Ids(const std::string& action) const {
        std::vector<int> out;
        for (auto& e : Events("enemy"))
            if (e.fields["action"] == action) out.push_back(e.fields["id"]);
        return out;
    }
    /// The "runs" events: id -> side.
    std::vector<std::pair<int, std::string>> Runs() const {
        std::vector<std::pair<int, std::string>> out;
        for (auto& e : Events("enemy"))
            if (e.fields["action"] == "runs") out.push_back({e.fields["id"], e.fields["side"]});
        return out;
    }
    std::vector<std::string> CameraMoves() const {
        std::vector<std::string> out;
        for (auto& e : Events("camera"))
            out.push_back(e.fields["move"].get<std::string>() + ":" + e.fields["phase"].get<std::string>());
        return out;
    }
};

}  // namespace throwkit
