#pragma once
// The warrior on the platform (on his root node). He wears the outfit model the player chose (built from
// the template "Characters/Models/Character" + the outfit's name, a child of his root), exposes its
// animator ("Juese") and aim point ("TargetPoint"), and offers one operation per animation the rest of
// the game asks for. The model's own Character mounts the shield and handles arrows reaching the body.
//
// The body's animator has the parameters "Direction" (int), "Idle" (bool) and the triggers "Click",
// "Run", "RunFinish", "ThrowShield", "yubei", "diudun", "diuDunDaiJi", "daiji" and the six deaths
// "LeftDie1/2", "RightDie1/2", "BehindDie1/2"; the controller scrubs the state "180" of layer 0 to turn
// the shield, and a block plays "Hurted" on layer 1.
#include <map>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/core/Direction.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine
class Character;

class Warrilor : public engine::Component {
public:
    /// Where outfit templates live: this root followed by the outfit record's name.
    static constexpr const char* kOutfitTemplates = "Characters/Models/Character";

    engine::Ref<engine::Node> targetPoint;       ///< the current model's "TargetPoint"
    engine::Ref<engine::Animator> characterAni;  ///< the current model's animator, on "Juese"
    engine::Ref<Character> character;            ///< the current model's Character
    bool isDefending = false;
    std::map<int, engine::Ref<engine::Node>> outfitGoDict;  ///< outfit index -> the model built for it
    bool running = false;  ///< the run to the next platform is under way (Run until RunFinish)

    /// The play scene's warrior (the controller's), or nullptr.
    static Warrilor* OfScene();
    /// The template path of the outfit of shop index `index` in the loaded game data; empty when the data
    /// has no such outfit (logged once by the look-up).
    static std::string OutfitPath(int index);

    // [SECTION] the outfit
    /// Rebuilds the outfit model from the stored "outfit_index" (despite its name; the shop calls it after
    /// an outfit is picked). Scheduled once 0.2 s after his first frame.
    void ExchangeShield();
    /// Takes `model` (a child of his root) as the outfit of index `index`: its aim point, animator and body.
    void TakeOutfit(int index, engine::Node& model);
    /// The current outfit model's node (the controller moves it between platforms).
    engine::Node* GetCharacter() const;
    engine::Animator* GetCharacterAni() const;
    /// World position of the aim point (his root's when he has no model).
    engine::Vec3 GetTargetPoint() const;

    // [SECTION] animations
    void Run();
    void RunFinish();
    void ThrowShield();
    void YubeiAnim();
    /// "diudun", then "diuDunDaiJi" 0.5 s later.
    void DiuDunAnim();
    void DiuDunDaiJiAnim();
    /// Clears "Click", then "daiji": he stands down once the waves are over.
    void DaiJiAnim();
    /// The flinch of a block: "Hurted" on layer 1 from its start.
    void Hurted();
    void SetAniClick();
    void PrepareToDefend();
    void ShieldUpAni();
    void ShieldLeftAni();
    void ShieldRightAni();
    /// The shield goes back to idle (a touch ended).
    void ShieldIdleAni();
    void DefendDirection(Direction dir);
    /// A touch starts in play: he leaves his frozen pose and raises the shield.
    void ControlStart();
    void Freeze();
    /// Animation speed 1, finding the model's animator again when it is gone.
    void Unfreeze();
    /// The deaths, each in one of two variants drawn at random; recorded in the trace ("death").
    void SetRightDie();
    void SetLeftDie();
    void SetBehindDie();

    // [SECTION] state
    /// Whether he is dead; when he is, he is unfrozen and the spawner stopped (on every such call).
    bool IsDead();
    bool IsDefending() const { return isDefending; }

    void Awake() override;
    void Start() override;

private:
    void Die(const char* trigger, const char* direction);
    void Rebind();
};
