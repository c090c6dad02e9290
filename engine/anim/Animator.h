#pragma once
// Animator: runs an AnimatorController on a model. The parts its clips name
// are found by path below this component's node; each frame the layers are
// advanced, transitions are tested, and the blended pose is written to the
// parts' local transforms.
//
// Per layer and update, in this order: the playing states move on by
// dt * speed * state speed; clip events passed on the way are queued; a
// finished cross-fade hands over to its destination; then at most one
// transition fires. The pose is written, and last the queued events and
// state callbacks run (so a handler may call Play or set parameters freely).
//
// Every property (position, rotation, scale of a part) that some clip of the
// controller keys is written every update; where the playing clips leave it
// out, it shows the part's rest pose, its local transform when first found.
//
// Gotchas:
// - speed 0 (or a frozen game) stops time, fades and transitions; Play still
//   lands on its pose at the next update.
// - During a cross-fade the current state is the source; nextStateName tells
//   the destination. A transition that fires during a fade starts from the
//   pose shown at that moment.
// - A trigger stays set until a transition that tests it fires, or ResetTrigger.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimEventHandlers.h"
#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PartBinder.h"

namespace engine {

class Animator : public AnimatedComponent {
public:
    /// Playback rate of every layer; 0 freezes the animator, 1 is normal.
    float speed = 1.f;
    /// A state began (by Play or as a transition's destination) or ended (layer, state name).
    std::function<void(int, std::string_view)> onStateEnter;
    std::function<void(int, std::string_view)> onStateExit;
    /// Called for every clip event, after its named handler.
    std::function<void(const ClipEvent&)> onEvent;

    // [SECTION] controller
    /// Sets the state machine; parameters start at their defaults and each layer at its default state.
    void SetController(ControllerRef controller);
    const ControllerRef& controller() const { return controller_; }
    /// Finds the parts again and takes their present transforms as the rest pose (done by
    /// itself at the first update after SetController, and for parts that were rebuilt).
    void Rebind();

    // [SECTION] parameters; unknown names or kinds are logged once and ignored
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // [SECTION] states
    /// Jumps to `state` at `normalizedTime` with no blending. Layer -1: the layer
    /// that has the state (the lowest), else layer 0.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.f);
    /// Cross-fades to `state` over `seconds`, as a transition would.
    void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0.f);
    int layerCount() const;
    /// The current state's name on `layer` (empty when there is none).
    std::string_view currentStateName(int layer) const;
    /// Normalized time of the current state: 0 at its start, 1 after one pass, 2.5 mid third loop.
    float currentNormalizedTime(int layer) const;
    bool IsInState(int layer, std::string_view name) const;
    bool IsInTransition(int layer) const;
    /// The destination of the running cross-fade on `layer` (empty when none).
    std::string_view nextStateName(int layer) const;
    /// Weight of a layer above the base (clamped to [0, 1]; layer 0 stays 1).
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // [SECTION] events
    /// Handles clip events named `name` (replacing an earlier handler of that name).
    void SetEventHandler(std::string name, std::function<void(const ClipEvent&)> fn);
    void RemoveEventHandler(std::string_view name) { handlers_.Remove(name); }

    /// Moves on by `dt` seconds (before speed) and writes the pose; the service calls it.
    void Advance(float dt) override;

private:
    using Compiled = AnimatorController::Compiled;
    struct Playback {
        int state = -1;
        double time = 0.0;  // normalized
    };
    struct LayerRun {
        Playback current;
        Playback next;
        bool fading = false;
        bool fromSnapshot = false;  // the fade starts from a frozen pose, not from `current`
        float fadeElapsed = 0.f;
        float fadeDuration = 0.f;
        float weight = 1.f;
        std::vector<PartPose> snapshot;
    };
    struct Value {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    enum class NoteKind { Event, Enter, Exit };
    struct Note {
        NoteKind kind;
        int layer;
        int state;
        const ClipEvent* event;
    };

    /// Binds on first use and after the controller was edited; false without a controller.
    bool EnsureBound();
    bool EnsureBound() const { return const_cast<Animator*>(this)->EnsureBound(); }  // lazy set-up only
    void Bind();
    void EnsureParts();
    int Param(std::string_view name, ParameterType type, const char* what) const;
    int ResolveLayer(std::string_view state, int layer, int& stateIndex) const;
    const AnimatorState& StateOf(int layer, int state) const;
    double StepOf(int layer, int state, float step) const;
    void AdvanceLayer(int layer, float step);
    void CollectEvents(int layer, const Playback& p, double from);
    bool TryTransitions(int layer, double sourceFrom);
    bool ExitOpen(const Compiled::Transition& t, int layer, int state, double from, double now) const;
    bool ConditionsHold(const Compiled::Transition& t) const;
    void Fire(int layer, const Compiled::Transition& t);
    void StartState(int layer, int state, double normalizedTime, float fadeSeconds);
    void SampleState(int layer, const Playback& p, std::vector<PartPose>& out) const;
    void LayerPose(int layer, std::vector<PartPose>& out);
    void ComposeAndApply();
    void Flush();
    void Report(const std::string& key, std::string_view message) const;

    ControllerRef controller_;
    std::shared_ptr<const Compiled> compiled_;
    unsigned boundVersion_ = 0;
    bool bound_ = false;
    bool partsBound_ = false;
    std::vector<Value> values_;
    std::vector<LayerRun> layers_;
    PartBinder binder_;
    std::vector<PartPose> result_, layerPose_, scratch_;
    std::vector<Note> notes_;
    bool flushing_ = false;
    unsigned generation_ = 0;  // counts rebinds, so Flush drops notes of an old binding
    AnimEventHandlers handlers_;
    mutable std::unordered_set<std::string> reported_;
};

}  // namespace engine
