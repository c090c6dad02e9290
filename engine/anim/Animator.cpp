/*
 * Runs a layered state machine over clips and writes the blended pose to the node's parts. Advance
 * moves the layers and tests their transitions, then composes one pose from them, then delivers
 * the notes gathered on the way. Notes wait in notes_ until that point so that callbacks cannot
 * change layers or parameters in the middle of a step. The controller is bound lazily: calls that
 * need it go through EnsureBound, which rebinds when the controller's version has moved on.
 * Indexes into values_, layers_ and the pose buffers follow the order of the controller and its
 * compiled form.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipTiming.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
const char* KindName(ParameterType t) {
    switch (t) {
        case ParameterType::Trigger:
            return "trigger";
        case ParameterType::Int:
            return "int";
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Float:
            return "float";
    }
    return "?";
}
}  // namespace

// [SECTION] controller and binding

void Animator::SetController(ControllerRef controller) {
    controller_ = std::move(controller);
    bound_ = false;
    // Notes of the former controller hold its state indexes, so they go, and the new generation
    // tells a running Flush to start over.
    notes_.clear();
    ++generation_;
    EnsureBound();
}

bool Animator::EnsureBound() {
    if (!controller_) return false;
    // A controller edited after binding is picked up here, at the next call that needs it. The
    // rebind puts parameters back to their defaults and layers to their default states.
    if (!bound_ || boundVersion_ != controller_->version()) Bind();
    return true;
}

// Starts everything afresh from the controller. The default states begin without an Enter note.
void Animator::Bind() {
    compiled_ = controller_->compiled();
    boundVersion_ = controller_->version();
    bound_ = true;
    notes_.clear();
    ++generation_;
    const auto& params = controller_->parameters();
    values_.assign(params.size(), Value{});
    for (size_t i = 0; i < params.size(); ++i)
        values_[i] = Value{params[i].defaultFloat, params[i].defaultInt, params[i].defaultBool};
    partsBound_ = false;  // found at the first update, once the builder has placed them
    const size_t parts = compiled_->parts.size();
    // The pose buffers have one slot per compiled part, so an index means the same part in each of
    // them.
    result_.assign(parts, PartPose{});
    layerPose_.assign(parts, PartPose{});
    scratch_.assign(parts, PartPose{});
    const auto& layers = controller_->layers();
    layers_.assign(layers.size(), LayerRun{});
    for (size_t l = 0; l < layers.size(); ++l) {
        LayerRun& run = layers_[l];
        run.weight = l == 0 ? 1.f : layers[l].weight;
        const int count = static_cast<int>(layers[l].states.size());
        // No states gives -1, an idle layer. A default past the end falls back to the first state:
        // 5 among 3 states gives 0.
        run.current.state = count == 0 ? -1 : (layers[l].defaultState < count ? layers[l].defaultState : 0);
        run.snapshot.assign(parts, PartPose{});
    }
    notes_.reserve(16);
}

// Binds the parts again at once. Parameters and running states are kept unless the controller
// changed too.
void Animator::Rebind() {
    if (!EnsureBound()) return;
    partsBound_ = false;
    EnsureParts();
}

// Delayed to the first need, and called before the binder's rest poses are read.
void Animator::EnsureParts() {
    if (partsBound_) return;
    binder_.Bind(&node(), compiled_->parts, node().name);
    partsBound_ = true;
}

void Animator::Report(const std::string& key, std::string_view message) const {
    // The insert tells whether the key is new, so a mistake repeated each frame is logged once. A
    // rebind does not forget the keys.
    if (reported_.insert(key).second) LogWarning("animator of '", node().name, "': ", message);
}

// [SECTION] parameters

int Animator::Param(std::string_view name, ParameterType type, const char* what) const {
    // The result is an index valid in both parameters() and values_, or -1 after a report. Setters
    // then do nothing and getters give zero or false.
    if (!EnsureBound()) {
        Report("no controller", Concat(what, "('", name, "') ignored: no controller"));
        return -1;
    }
    int p = controller_->FindParameter(name);
    if (p < 0) {
        Report(Concat("param:", name), Concat("no parameter '", name, "'; ", what, " ignored"));
        return -1;
    }
    ParameterType actual = controller_->parameters()[static_cast<size_t>(p)].type;
    if (actual != type) {
        Report(Concat("kind:", name, ":", what), Concat("'", name, "' is a ", KindName(actual), " parameter, not a ",
                                                        KindName(type), "; ", what, " ignored"));
        return -1;
    }
    return p;
}

// Raises the same flag that a bool parameter uses; it stays up until Fire, ResetTrigger or a
// rebind clears it.
void Animator::SetTrigger(std::string_view name) {
    if (int p = Param(name, ParameterType::Trigger, "SetTrigger"); p >= 0) values_[static_cast<size_t>(p)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int p = Param(name, ParameterType::Trigger, "ResetTrigger"); p >= 0) values_[static_cast<size_t>(p)].b = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    int p = Param(name, ParameterType::Trigger, "IsTriggerSet");
    return p >= 0 && values_[static_cast<size_t>(p)].b;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int p = Param(name, ParameterType::Int, "SetInteger"); p >= 0) values_[static_cast<size_t>(p)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    int p = Param(name, ParameterType::Int, "GetInteger");
    return p >= 0 ? values_[static_cast<size_t>(p)].i : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int p = Param(name, ParameterType::Bool, "SetBool"); p >= 0) values_[static_cast<size_t>(p)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    int p = Param(name, ParameterType::Bool, "GetBool");
    return p >= 0 && values_[static_cast<size_t>(p)].b;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int p = Param(name, ParameterType::Float, "SetFloat"); p >= 0) values_[static_cast<size_t>(p)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    int p = Param(name, ParameterType::Float, "GetFloat");
    return p >= 0 ? values_[static_cast<size_t>(p)].f : 0.f;
}

// [SECTION] states

int Animator::ResolveLayer(std::string_view state, int layer, int& stateIndex) const {
    if (!EnsureBound()) {
        Report("no controller", Concat("Play('", state, "') ignored: no controller"));
        return -1;
    }
    const int count = static_cast<int>(layers_.size());
    // A negative layer means the first layer that has the state, from the bottom up.
    if (layer < 0) {
        for (int l = 0; l < count; ++l)
            if ((stateIndex = controller_->FindState(l, state)) >= 0) return l;
        Report(Concat("state:", state), Concat("no state '", state, "' on any layer; ignored"));
        return -1;
    }
    if (layer >= count) {
        Report(Concat("layer:", layer), Concat("no layer ", layer, "; ignored"));
        return -1;
    }
    if ((stateIndex = controller_->FindState(layer, state)) < 0) {
        Report(Concat("state:", layer, ":", state), Concat("no state '", state, "' on layer ", layer, "; ignored"));
        return -1;
    }
    return layer;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int s = -1;
    int l = ResolveLayer(state, layer, s);
    if (l < 0) return;
    // A negative start time means the beginning, and a fade of zero is a hard cut. The pose itself
    // changes at the next Advance; only the callbacks run now.
    StartState(l, s, normalizedTime < 0.f ? 0.0 : normalizedTime, 0.f);
    Flush();
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    int s = -1;
    int l = ResolveLayer(state, layer, s);
    if (l < 0) return;
    StartState(l, s, normalizedTime < 0.f ? 0.0 : normalizedTime, seconds);
    Flush();
}

int Animator::layerCount() const { return EnsureBound() ? static_cast<int>(layers_.size()) : 0; }

const AnimatorState& Animator::StateOf(int layer, int state) const {
    return controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

// During a fade this is still the state being left; nextStateName gives the other. The view points
// into the controller's own text.
std::string_view Animator::currentStateName(int layer) const {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const Playback& p = layers_[static_cast<size_t>(layer)].current;
    return p.state < 0 ? std::string_view{} : std::string_view(StateOf(layer, p.state).name);
}

// Loops are not wrapped: 2.25 is a quarter into the third pass.
float Animator::currentNormalizedTime(int layer) const {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.f;
    return static_cast<float>(layers_[static_cast<size_t>(layer)].current.time);
}

bool Animator::IsInState(int layer, std::string_view name) const {
    std::string_view current = currentStateName(layer);
    return !current.empty() && current == name;
}

bool Animator::IsInTransition(int layer) const {
    return EnsureBound() && layer >= 0 && layer < static_cast<int>(layers_.size()) &&
           layers_[static_cast<size_t>(layer)].fading;
}

std::string_view Animator::nextStateName(int layer) const {
    if (!IsInTransition(layer)) return {};
    return StateOf(layer, layers_[static_cast<size_t>(layer)].next.state).name;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Report(Concat("layer:", layer), Concat("no layer ", layer, "; SetLayerWeight ignored"));
        return;
    }
    if (layer > 0) layers_[static_cast<size_t>(layer)].weight = Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.f;
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetEventHandler(std::string name, std::function<void(const ClipEvent&)> fn) {
    handlers_.Set(std::move(name), std::move(fn));
}

// [SECTION] the update

void Animator::Advance(float dt) {
    if (!EnsureBound()) return;
    const float step = dt * speed;
    EnsureParts();
    binder_.Refresh();
    // Layers run in order and share the parameters, so a trigger used by a lower layer is gone for
    // those above in the same step.
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) AdvanceLayer(l, step);
    ComposeAndApply();
    // Callbacks run last, when the pose is written and no layer is being walked.
    Flush();
}

// Converts seconds into a share of the clip: 0.1 seconds at speed 2 in a clip of 0.5 seconds moves
// 0.4. A state without a clip counts as one second long.
double Animator::StepOf(int layer, int state, float step) const {
    const AnimatorState& s = StateOf(layer, state);
    const float length = s.clip ? s.clip->length() : 1.f;
    return static_cast<double>(step) * s.speed / length;
}

void Animator::CollectEvents(int layer, const Playback& p, double from) {
    const AnimatorState& s = StateOf(layer, p.state);
    if (!s.clip) return;
    ForEachPassedEvent(*s.clip, s.loop, from, p.time, [&](const ClipEvent& e) {
        // The note points into the clip's event list, which must not change before Flush.
        notes_.push_back(Note{NoteKind::Event, layer, p.state, &e});
    });
}

void Animator::AdvanceLayer(int layer, float step) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    // A trigger set meanwhile is kept, since transitions are not tested either.
    if (run.current.state < 0 || step == 0.f) return;  // nothing moves in zero time
    const double currentFrom = run.current.time;
    run.current.time += StepOf(layer, run.current.state, step);
    // With a snapshot the current state is no longer sampled, so its events are not sent.
    if (!run.fromSnapshot) CollectEvents(layer, run.current, currentFrom);
    double sourceFrom = currentFrom;
    if (run.fading) {
        // Transitions are tested from the destination: it is where the layer is going.
        sourceFrom = run.next.time;
        run.next.time += StepOf(layer, run.next.state, step);
        CollectEvents(layer, run.next, sourceFrom);
        // The absolute value lets a fade finish when the animator plays backwards. The state's own
        // speed does not count.
        run.fadeElapsed += std::fabs(step);
        if (run.fadeElapsed >= run.fadeDuration) {
            notes_.push_back(Note{NoteKind::Exit, layer, run.current.state, nullptr});
            // The destination takes over with its time. sourceFrom still fits, as it was read from
            // the same playback.
            run.current = run.next;
            run.next = Playback{};
            run.fading = run.fromSnapshot = false;
        }
    }
    TryTransitions(layer, sourceFrom);
}

bool Animator::TryTransitions(int layer, double sourceFrom) {
    // Starts at most one transition per layer and step. Those from any state come first, each list
    // in its compiled order, so the earlier one wins when several are ready.
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    const Playback& source = run.fading ? run.next : run.current;
    const Compiled::Layer& cl = compiled_->layers[static_cast<size_t>(layer)];
    for (int index : cl.anyState) {
        const Compiled::Transition& t = cl.transitions[static_cast<size_t>(index)];
        // Without this a condition that stays true could restart the state at each step.
        if (t.to == source.state && !t.canTransitionToSelf) continue;
        if (ExitOpen(t, layer, source.state, sourceFrom, source.time) && ConditionsHold(t)) {
            Fire(layer, t);
            return true;
        }
    }
    for (int index : cl.states[static_cast<size_t>(source.state)].transitions) {
        const Compiled::Transition& t = cl.transitions[static_cast<size_t>(index)];
        if (ExitOpen(t, layer, source.state, sourceFrom, source.time) && ConditionsHold(t)) {
            Fire(layer, t);
            return true;
        }
    }
    return false;
}

// The two times are normalized, before and after the step. With an exit time of 0.75 in a loop, a
// step from 0.7 to 1.1 opens it: 1.1 is early in the new pass, but floor(0.35) is above
// floor(-0.05).
bool Animator::ExitOpen(const Compiled::Transition& t, int layer, int state, double from, double now) const {
    if (!t.hasExitTime) return true;
    const double e = t.exitTime;
    if (now < e) return false;
    // At 1 or more, or in a state that does not loop, the gate is open whenever the time has
    // reached it.
    if (!StateOf(layer, state).loop || e >= 1.0) return true;
    // A looping state opens again in each loop, from its exit time to the loop's end;
    // a step that jumps over that stretch still counts.
    return now - std::floor(now) >= e || std::floor(now - e) > std::floor(from - e);
}

bool Animator::ConditionsHold(const Compiled::Transition& t) const {
    for (const Compiled::Condition& c : t.conditions) {
        // A condition with a negative parameter index cannot hold, which blocks its transition.
        if (c.parameter < 0) return false;
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        const bool isInt = controller_->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Int;
        // Equals and NotEqual compare whole numbers, so a threshold of 2.6 tests for 3.
        const int wanted = static_cast<int>(std::lround(c.threshold));
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = v.b;
                break;
            case ConditionMode::IfNot:
                holds = !v.b;
                break;
            case ConditionMode::Equals:
                holds = v.i == wanted;
                break;
            case ConditionMode::NotEqual:
                holds = v.i != wanted;
                break;
            case ConditionMode::Greater:
                holds = isInt ? v.i > c.threshold : v.f > c.threshold;
                break;
            case ConditionMode::Less:
                holds = isInt ? v.i < c.threshold : v.f < c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// To be called only after ConditionsHold, which has ruled out negative parameter indexes. Triggers
// are cleared when the fade starts, not when it ends.
void Animator::Fire(int layer, const Compiled::Transition& t) {
    for (const Compiled::Condition& c : t.conditions)
        if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
            values_[static_cast<size_t>(c.parameter)].b = false;  // consumed
    StartState(layer, t.to, t.offset, t.duration);
}

void Animator::StartState(int layer, int state, double normalizedTime, float fadeSeconds) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    // A cut drops a running fade, so both of its states exit. A layer without a current state has
    // nothing to fade from and is cut too.
    if (fadeSeconds <= 0.f || run.current.state < 0) {
        if (run.current.state >= 0) notes_.push_back(Note{NoteKind::Exit, layer, run.current.state, nullptr});
        if (run.fading) notes_.push_back(Note{NoteKind::Exit, layer, run.next.state, nullptr});
        run.current = Playback{state, normalizedTime};
        run.next = Playback{};
        run.fading = run.fromSnapshot = false;
        notes_.push_back(Note{NoteKind::Enter, layer, state, nullptr});
        return;
    }
    if (run.fading) {
        // Interrupted: freeze what the layer shows now and fade from that.
        EnsureParts();
        // The snapshot must be taken before current and next change, as LayerPose reads both.
        // Fading from next alone would make the parts jump.
        LayerPose(layer, run.snapshot);
        if (!run.fromSnapshot) notes_.push_back(Note{NoteKind::Exit, layer, run.current.state, nullptr});
        run.current = run.next;
        run.fromSnapshot = true;
    }
    run.next = Playback{state, normalizedTime};
    run.fading = true;
    run.fadeElapsed = 0.f;
    run.fadeDuration = fadeSeconds;
    notes_.push_back(Note{NoteKind::Enter, layer, state, nullptr});
}

// [SECTION] poses

void Animator::SampleState(int layer, const Playback& p, std::vector<PartPose>& out) const {
    for (size_t i = 0; i < out.size(); ++i) {
        // Parts without keys stay at rest with no channels, which MixPose needs for a fade and
        // OverlayPose uses to leave lower layers alone.
        out[i] = binder_.rest(i);
        out[i].channels = 0;
    }
    const AnimatorState& s = StateOf(layer, p.state);
    if (!s.clip) return;
    const float clipTime = static_cast<float>(ClipPhase(p.time, s.loop)) * s.clip->length();
    const std::vector<int>& trackPart =
        compiled_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)].trackPart;
    // A clip edited after the controller was compiled may have more tracks; those wait for a rebind.
    const size_t tracks = std::min(trackPart.size(), s.clip->tracks().size());
    for (size_t k = 0; k < tracks; ++k) s.clip->SampleTrack(k, clipTime, out[static_cast<size_t>(trackPart[k])]);
}

void Animator::LayerPose(int layer, std::vector<PartPose>& out) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    if (run.current.state < 0) {
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] = binder_.rest(i);
            out[i].channels = 0;
        }
        return;
    }
    // A snapshot replaces the current state as the source of the fade. When StartState passes the
    // snapshot itself it already holds that source, and only the mixing is left.
    if (!run.fromSnapshot)
        SampleState(layer, run.current, out);
    else if (&out != &run.snapshot)
        out = run.snapshot;
    if (!run.fading) return;
    SampleState(layer, run.next, scratch_);
    // 0.1 seconds into a fade of 0.4 gives a weight of 0.25.
    const float w = run.fadeDuration > 0.f ? Clamp01(run.fadeElapsed / run.fadeDuration) : 1.f;
    for (size_t i = 0; i < out.size(); ++i) MixPose(out[i], scratch_[i], w);
}

void Animator::ComposeAndApply() {
    if (layers_.empty()) return;
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        if (l == 0) {
            LayerPose(0, result_);
            continue;
        }
        const float w = layers_[static_cast<size_t>(l)].weight;
        // A layer at zero weight is not sampled, though it still advances and sends its notes.
        if (w <= 0.f) continue;
        LayerPose(l, layerPose_);
        for (size_t i = 0; i < result_.size(); ++i)
            if (layerPose_[i].channels) OverlayPose(result_[i], layerPose_[i], w);
    }
    // Every property some clip of the controller keys is written each frame: one the
    // playing clips leave out goes back to its rest pose instead of keeping a stale value.
    for (size_t i = 0; i < result_.size(); ++i) {
        result_[i].channels |= compiled_->partChannels[i];
        binder_.Apply(i, result_[i]);
    }
}

// [SECTION] notifications

void Animator::Flush() {
    if (flushing_) return;  // the outer Flush delivers what handlers add
    flushing_ = true;
    unsigned generation = generation_;
    // The list can grow during the loop, so it is read by index and each note is copied before a
    // callback runs.
    for (size_t i = 0; i < notes_.size(); ++i) {
        const Note n = notes_[i];
        ControllerRef keep = controller_;  // a handler may swap the controller; names stay valid meanwhile
        const std::string& state = StateOf(n.layer, n.state).name;
        switch (n.kind) {
            case NoteKind::Event:
                handlers_.Deliver(*n.event, onEvent, node().name);
                break;
            case NoteKind::Enter:
            case NoteKind::Exit: {
                // A copy: the callback may replace itself while it runs.
                auto callback = n.kind == NoteKind::Enter ? onStateEnter : onStateExit;
                if (callback) callback(n.layer, state);
                break;
            }
        }
        if (generation != generation_) {
            generation = generation_;  // rebound: only notes made since then remain
            // The increment of the loop wraps this to 0, the first new note.
            i = static_cast<size_t>(-1);
        }
    }
    notes_.clear();
    flushing_ = false;
}

}  // namespace engine
