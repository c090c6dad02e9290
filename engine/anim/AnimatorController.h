#pragma once
// The state machine an Animator runs: parameters, layers of states, and
// transitions between them. Scene builders make one per kind of model and
// share it between every copy:
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddTrigger("Run");
//   c->AddInt("Direction", 3);
//   int base = c->AddLayer("Base");
//   c->AddState(base, "Idle", idleClip);               // the first state is the default
//   c->AddState(base, "Run", runClip);
//   c->AddTransition(base, "Idle", "Run").IfTrigger("Run").Blend(0.1f);
//   c->AddTransition(base, "Run", "Idle").ExitTime(1.f);  // no condition: leaves at the exit time
//   c->AddAnyStateTransition(base, "Die").IfTrigger("Die");
//
// Layer 0 is the base; a higher layer overrides the parts its clips touch,
// blended by its weight. Any-state transitions are tried before the current
// state's own, each list in the order it was added; the first whose
// conditions all hold fires, and the triggers it tests are consumed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class ParameterType { Trigger, Int, Bool, Float };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode {
    If,        ///< trigger set, or bool true
    IfNot,     ///< bool false
    Equals,    ///< int ==
    NotEqual,  ///< int !=
    Greater,   ///< int or float >
    Less,      ///< int or float <
};

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    std::string from;  ///< empty: from any state
    std::string to;
    std::vector<TransitionCondition> conditions;  ///< all must hold
    bool hasExitTime = false;
    float exitTime = 1.f;              ///< normalized time of the source state
    float duration = 0.f;              ///< cross-fade seconds; 0 jumps
    float offset = 0.f;                ///< normalized time the destination starts at
    bool canTransitionToSelf = false;  ///< any-state transitions only

    // Fluent setters for builders.
    AnimatorTransition& IfTrigger(std::string name);
    AnimatorTransition& IfBool(std::string name, bool value);
    AnimatorTransition& IfInt(std::string name, ConditionMode mode, int value);
    AnimatorTransition& IfFloat(std::string name, ConditionMode mode, float value);
    AnimatorTransition& ExitTime(float normalizedTime);
    AnimatorTransition& Blend(float seconds);
    AnimatorTransition& Offset(float normalizedTime);
    AnimatorTransition& ToSelf(bool allowed = true);
};

struct AnimatorState {
    std::string name;
    ClipRef clip;  ///< may be null: an empty state of one second
    float speed = 1.f;
    bool loop = true;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.f;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    // [SECTION] parameters
    void AddTrigger(std::string name);
    void AddInt(std::string name, int defaultValue = 0);
    void AddBool(std::string name, bool defaultValue = false);
    void AddFloat(std::string name, float defaultValue = 0.f);

    // [SECTION] layers and states
    /// A new layer; returns its index. Layer 0 always has weight 1.
    int AddLayer(std::string name, float weight = 1.f);
    /// A state on `layer`; the first state of a layer is its default.
    AnimatorController& AddState(int layer, std::string name, ClipRef clip, float speed = 1.f, bool loop = true);
    void SetDefaultState(int layer, std::string_view name);

    // [SECTION] transitions; the reference is valid until the next Add call
    AnimatorTransition& AddTransition(int layer, std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(int layer, std::string to);

    // [SECTION] reading
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    int FindParameter(std::string_view name) const;
    int FindLayer(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
    /// Counts every edit, so animators notice a controller changed after they bound it.
    unsigned version() const { return version_; }

    /// The controller in the form animators run (built on first use after an edit).
    struct Compiled;
    std::shared_ptr<const Compiled> compiled() const;

private:
    AnimatorLayer* Layer(int index);
    void AddParameter(AnimatorParameter p);

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
    AnimatorTransition scratch_;  // returned for a bad layer index, so builders never crash
    unsigned version_ = 1;
    mutable std::shared_ptr<const Compiled> compiled_;
    mutable unsigned compiledVersion_ = 0;
};

/// Indices instead of names: what an Animator evaluates every frame.
struct AnimatorController::Compiled {
    struct Condition {
        int parameter;  // -1: unknown name, never holds
        ConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float duration;
        float offset;
        bool canTransitionToSelf;
    };
    struct State {
        std::vector<int> trackPart;    // clip track index -> index into parts
        std::vector<int> transitions;  // indices into the layer's transitions, own ones only
    };
    struct Layer {
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::vector<int> anyState;  // indices into transitions
    };
    std::vector<std::string> parts;           // every path any state's clip animates
    std::vector<unsigned char> partChannels;  // per part: every channel some clip keys (PoseChannel bits)
    std::vector<Layer> layers;
};

using ControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace engine
