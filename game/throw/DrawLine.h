#pragma once
// The throw line (one per play scene, reached through `instance`). In phase ThrowShield the controller hands
// it every touch: a press with a shield in hand lifts the camera and readies the warrior; each move turns
// the aim one degree (left or right by the finger's x) and redraws the dotted red line of the path
// (ThrowPath); a release after a move throws: the held shield goes to the carrier (the first child of
// "dunPos", standing at the line's origin), the members the line misses run away, the dots vanish and the
// shield flies the path, killing what it touches (their trigger contact with the tag "Shield"). Two seconds
// of real time after the flight the camera is put back and the phase becomes GameOver: the level is won.
//
// Its node stands at the warrior: its position is the line's base, its forward the aim at angle 0; the line
// starts 0.5 above it. The node carries the particle effect that draws the dots (world space, not emitting
// by itself). A press while a flight is under way is ignored.
//
// Trace: "throw" {"angle", "points" (the path's corners), "bounces", "key" (the first hit is the key
// enemy), "ids" (the members along the path, in order)} at the release; the camera's "lift" (begin, end)
// and "back" (cut) as "camera" events.
#include <vector>

#include "engine/fx/ParticleView.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/throw/ThrowPath.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

class DrawLine : public engine::Component {
public:
    static DrawLine* instance;  ///< the live throw line; empty once it is destroyed

    /// The raised origin of the line above the node, the speed of the flight (units per physics step), the
    /// dots' spacing, size and colour.
    static constexpr float kRaise = 0.5f;
    static constexpr float kFlightStep = 0.35f;
    static constexpr float kDotSpacing = 0.15f;
    static constexpr float kDotSize = 0.06f;
    static constexpr engine::Vec4 kDotColor{1.f, 0.f, 0.f, 1.f};

    // [SECTION] fields
    bool isOperate = false;                        ///< a drag has begun while the warrior holds a shield
    engine::Vec3 oringinCamPos{0.f};               ///< the main camera's world position at creation
    engine::Vec3 originCameraEulerAngle{0.f};      ///< and its Euler angles
    ThrowPath path;                                ///< the current aim's enemyList, isOnlyLine and finishList
    engine::Ref<engine::Node> enemysLocObj;        ///< "Enemys_Location", found on the first frame
    std::vector<engine::Vec3> drawList;            ///< the dots of the line
    std::vector<engine::Particle> allParticles;    ///< one particle per dot
    engine::Vec2 lastPos{0.f};                     ///< the touch position of the previous control call, pixels
    float angle = 0.f;                             ///< the aim, degrees about the vertical from the node's forward
    bool isMove = false;                           ///< the current drag has moved at least once
    engine::Ref<engine::ParticleSystem> particle;  ///< the dots' effect on this node, found on the first frame

    // [SECTION] the touch, from the controller in phase ThrowShield
    /// A touch starts (not called while the warrior is dead): with a shield in hand and no flight under way,
    /// the camera lifts, the throw guide hides, the warrior readies, and the aim starts at 0.
    void ControlStart(engine::Vec2 startPos);
    /// The touch moved: one degree towards the side the finger moved (none for the same x), and the path
    /// and its dots are rebuilt.
    void ControlMove(engine::Vec2 curPoint);
    /// The touch ended (not called while the warrior is dead): after a move since the press, the throw.
    void ControlEnd();

    // [SECTION] the line
    /// Traces the path from `originVec` along `direct` into `path` and redraws the dots.
    void DrawLines(engine::Vec3 originVec, engine::Vec3 direct, bool isFirst = false);
    /// Rebuilds drawList from the path's corners and shows it.
    void PlottingParticles();
    /// Appends the dots of one segment (0.15 apart, `b` itself not).
    void AssemblyDrawList(engine::Vec3 a, engine::Vec3 b);
    /// Makes the effect hold exactly drawList's dots: still, red, 0.06 across.
    void DrawPointCloud();
    /// The members the line misses run outwards (x < 0 towards -x, else towards +x); nobody for a chain.
    void EnemyRun();

    // [SECTION] what a player sees of the aim, for the bot and the tests
    /// Where the line starts: 0.5 above the node.
    engine::Vec3 Origin() const;
    /// The aim at `degrees`: the node's forward turned about the vertical (+ towards +x).
    engine::Vec3 Direction(float degrees) const;
    /// The path a release at `degrees` would throw along, by the code the line draws with; the line's own
    /// state is left alone.
    void TracePath(float degrees, ThrowPath& out) const;
    /// A thrown shield's flight (or its wait before GameOver) is under way.
    bool Flying() const;

    // [SECTION] routines
    /// Lifts the main camera 0.01 up and 0.01 forward a frame for 0.3 s of game time.
    engine::Routine CamereMove();
    /// Flies `shiledTran` (the carrier) along the path, 0.35 a physics step, each segment rounded up to a
    /// whole number of steps; hides it, and after 2 s of real time restores the camera and sets GameOver.
    engine::Routine move(engine::Ref<engine::Node> shiledTran);

    // [SECTION] hooks
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ThrowPath::Scene PathScene() const;
    /// The shield to throw: the holder's active child, else the one the name rule picks, else the first.
    engine::Node* HeldShield(const engine::Node& holder) const;
    void RecordThrow() const;

    std::vector<engine::Vec3> flight_;  // the corners being flown
    std::vector<engine::Node*> runners_;
    engine::RoutineHandle flying_;
};
