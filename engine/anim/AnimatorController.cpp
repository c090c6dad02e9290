/*
 * Collects parameters, layers, states and transitions by name, then turns them into index tables
 * that can be run without looking up names. The building calls check what they can at once, while
 * a transition's state names and conditions are resolved only in compiled(), so a transition may
 * be added before the states it names. Edits made through the controller raise version_, and
 * compiled() rebuilds its cached result when that number has moved. Errors are logged and the
 * faulty piece is ignored or disabled, so building carries on.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/log/Log.h"

namespace engine {

// [SECTION] transitions

AnimatorTransition& AnimatorTransition::IfTrigger(std::string name) {
    // Conditions add up and all must hold, so a second If call narrows the transition instead of
    // replacing the first. The setters don't touch version_, so finish the chain before compiled()
    // is called.
    conditions.push_back({std::move(name), ConditionMode::If, 0.f});
    return *this;
}

AnimatorTransition& AnimatorTransition::IfBool(std::string name, bool value) {
    // The wanted value is carried by the mode; the threshold plays no part for bools.
    conditions.push_back({std::move(name), value ? ConditionMode::If : ConditionMode::IfNot, 0.f});
    return *this;
}

AnimatorTransition& AnimatorTransition::IfInt(std::string name, ConditionMode mode, int value) {
    // The threshold is kept as a float, which holds every int exactly up to 16777216 in magnitude.
    conditions.push_back({std::move(name), mode, static_cast<float>(value)});
    return *this;
}

AnimatorTransition& AnimatorTransition::IfFloat(std::string name, ConditionMode mode, float value) {
    conditions.push_back({std::move(name), mode, value});
    return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    // Only the lower end is clamped: 2.5 is kept and means midway through the third pass.
    exitTime = normalizedTime < 0.f ? 0.f : normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::Blend(float seconds) {
    duration = seconds < 0.f ? 0.f : seconds;
    return *this;
}

AnimatorTransition& AnimatorTransition::Offset(float normalizedTime) {
    offset = normalizedTime < 0.f ? 0.f : normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

// [SECTION] building

void AnimatorController::AddParameter(AnimatorParameter p) {
    ++version_;
    // The first declaration wins, so its type and default stay in force and parameter indices
    // don't shift.
    if (FindParameter(p.name) >= 0) {
        LogError("animator controller: parameter '", p.name, "' declared twice; the first one stays");
        return;
    }
    parameters_.push_back(std::move(p));
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter({std::move(name), ParameterType::Trigger, 0.f, 0, false});
}

void AnimatorController::AddInt(std::string name, int defaultValue) {
    AddParameter({std::move(name), ParameterType::Int, 0.f, defaultValue, false});
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter({std::move(name), ParameterType::Bool, 0.f, 0, defaultValue});
}

void AnimatorController::AddFloat(std::string name, float defaultValue) {
    AddParameter({std::move(name), ParameterType::Float, defaultValue, 0, false});
}

int AnimatorController::AddLayer(std::string name, float weight) {
    ++version_;
    // The first layer gets weight 1 whatever was passed; later ones are clamped, so 1.5 becomes 1.
    layers_.push_back(AnimatorLayer{std::move(name), layers_.empty() ? 1.f : Clamp01(weight), {}, 0, {}});
    return static_cast<int>(layers_.size()) - 1;
}

AnimatorLayer* AnimatorController::Layer(int index) {
    if (index < 0 || index >= static_cast<int>(layers_.size())) {
        LogError("animator controller: no layer ", index);
        return nullptr;
    }
    // The caller gets a pointer it can edit through, so the version is raised here, even if no
    // edit follows.
    ++version_;
    return &layers_[static_cast<size_t>(index)];
}

AnimatorController& AnimatorController::AddState(int layer, std::string name, ClipRef clip, float speed, bool loop) {
    AnimatorLayer* l = Layer(layer);
    if (!l) return *this;
    // Names must be unique within a layer because transitions find states by name; the same name
    // on another layer is fine.
    if (FindState(layer, name) >= 0) {
        LogError("animator controller: state '", name, "' added twice to layer '", l->name, "'");
        return *this;
    }
    l->states.push_back(AnimatorState{std::move(name), std::move(clip), speed, loop});
    return *this;
}

void AnimatorController::SetDefaultState(int layer, std::string_view name) {
    // A bad layer index also gives -1 here, but Layer() then logs it and the function returns
    // before the state error.
    int s = FindState(layer, name);
    AnimatorLayer* l = Layer(layer);
    if (!l) return;
    if (s < 0) {
        LogError("animator controller: no state '", name, "' on layer '", l->name, "' to make the default");
        return;
    }
    l->defaultState = s;
}

AnimatorTransition& AnimatorController::AddTransition(int layer, std::string from, std::string to) {
    AnimatorLayer* l = Layer(layer);
    // Resetting scratch_ drops whatever an earlier failed call chained onto it; it is never in a
    // layer, so its settings have no effect.
    if (!l) return scratch_ = AnimatorTransition{};
    if (from.empty()) LogError("animator controller: a transition on layer '", l->name, "' has no source state");
    AnimatorTransition t;
    // An empty source would mean any state, so it is replaced by a name that normally matches
    // nothing, and compiled() then drops the transition.
    t.from = from.empty() ? std::string("?") : std::move(from);
    t.to = std::move(to);
    l->transitions.push_back(std::move(t));
    return l->transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(int layer, std::string to) {
    AnimatorLayer* l = Layer(layer);
    if (!l) return scratch_ = AnimatorTransition{};
    AnimatorTransition t;
    t.to = std::move(to);
    l->transitions.push_back(std::move(t));
    return l->transitions.back();
}

// [SECTION] reading

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// [SECTION] compiling

namespace {
// Returns the index of the path, appending it if new: "Body", "Body/Arm", "Body" give 0, 1, 0. The
// list is shared by all layers, so a part has one index everywhere.
int PartIndex(std::vector<std::string>& parts, const std::string& path) {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i] == path) return static_cast<int>(i);
    parts.push_back(path);
    return static_cast<int>(parts.size()) - 1;
}

// Tells whether a test makes sense for the parameter's type. Floats allow only Greater and Less,
// with no equality test.
bool ConditionFits(ParameterType type, ConditionMode mode) {
    switch (type) {
        case ParameterType::Trigger:
            return mode == ConditionMode::If;
        case ParameterType::Bool:
            return mode == ConditionMode::If || mode == ConditionMode::IfNot;
        case ParameterType::Int:
            return mode != ConditionMode::If && mode != ConditionMode::IfNot;
        case ParameterType::Float:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    }
    return false;
}
}  // namespace

std::shared_ptr<const AnimatorController::Compiled> AnimatorController::compiled() const {
    // compiledVersion_ starts at 0 and version_ at 1, so the first call builds.
    if (compiled_ && compiledVersion_ == version_) return compiled_;
    auto out = std::make_shared<Compiled>();
    for (const AnimatorLayer& layer : layers_) {
        Compiled::Layer& cl = out->layers.emplace_back();
        for (const AnimatorState& s : layer.states) {
            Compiled::State& cs = cl.states.emplace_back();
            // The state was already added, with no tracks, so that state indices stay equal to
            // those in layer.states.
            if (!s.clip) continue;
            for (const ClipTrack& track : s.clip->tracks()) {
                const int part = PartIndex(out->parts, track.path);
                cs.trackPart.push_back(part);
                // Grows only when PartIndex appended a path; the bits gathered for earlier parts
                // are kept.
                out->partChannels.resize(out->parts.size(), 0);
                // Bits accumulate over all clips: if one keys a part's position and another its
                // rotation, the part ends with both.
                out->partChannels[static_cast<size_t>(part)] |= static_cast<unsigned char>(
                    (track.position.empty() ? 0 : kPosePosition) | (track.rotation.empty() ? 0 : kPoseRotation) |
                    (track.scale.empty() ? 0 : kPoseScale));
            }
        }
        int layerIndex = static_cast<int>(out->layers.size()) - 1;
        for (const AnimatorTransition& t : layer.transitions) {
            int from = t.from.empty() ? -1 : FindState(layerIndex, t.from);
            int to = FindState(layerIndex, t.to);
            // An empty source is valid and leaves from at -1; a named but unknown source is also
            // -1, so the name itself has to be checked to tell them apart.
            if ((!t.from.empty() && from < 0) || to < 0) {
                LogError("animator controller: transition '", t.from.empty() ? "any state" : t.from, "' -> '", t.to,
                         "' on layer '", layer.name, "' names a missing state; dropped");
                continue;
            }
            Compiled::Transition ct{from,       to,         {},       t.hasExitTime,
                                    t.exitTime, t.duration, t.offset, t.canTransitionToSelf};
            for (const TransitionCondition& c : t.conditions) {
                int p = FindParameter(c.parameter);
                if (p < 0 || !ConditionFits(parameters_[static_cast<size_t>(p)].type, c.mode)) {
                    LogError("animator controller: transition to '", t.to, "' tests '", c.parameter,
                             "', which is missing or of another kind; that condition never holds");
                    // The condition is kept as never true. Leaving it out would let the transition
                    // fire on its remaining conditions, or on none.
                    p = -1;
                }
                ct.conditions.push_back({p, c.mode, c.threshold});
            }
            // Taken from the compiled list, since dropped transitions shift the numbering: if the
            // second of three is dropped, the third gets index 1.
            int index = static_cast<int>(cl.transitions.size());
            cl.transitions.push_back(std::move(ct));
            // Unknown sources were dropped above, so -1 now means any state. Appending in order
            // keeps the order in which transitions are tried.
            if (from < 0)
                cl.anyState.push_back(index);
            else
                cl.states[static_cast<size_t>(from)].transitions.push_back(index);
        }
    }
    // A new object replaces the cached one instead of changing it, so holders of the earlier
    // result keep it intact.
    compiled_ = std::move(out);
    compiledVersion_ = version_;
    return compiled_;
}

}  // namespace engine
