/*
 * Builds the graph that animators play: layers of states, the transitions between them and the
 * parameters their conditions read. The pieces refer to each other by index (states to their
 * layer's transitions, conditions to parameters, tracks to one shared list of part names), so the
 * vectors may grow while the graph is built. A parameter has to be added before a state speed or
 * condition that names it. Edits raise revision_, which a running Animator compares at each tick
 * to notice them.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {
namespace {

// The exit-time test divides the time in the state by its length; the bound in seconds is
// taken a little early, so that rounding never lets an animator skip a test that would pass.
void lowerFirstExitTime(AnimatorController::State& state, float normalized) {
  // The smallest exit time wins, since one bound serves all the transitions that can leave the
  // state. A NaN replaces it and then stays, as no number compares below NaN.
  if (std::isnan(normalized) || normalized < state.firstExitTime) state.firstExitTime = normalized;
  const float f = state.firstExitTime;  // NaN: always look, as the test then always passes
  // For 0.75 of a 2 s state the bound is 1.499985 s, just under the exact 1.5. At zero or below it
  // is minus infinity, so the animator looks at every tick.
  state.exitTimeSeconds =
      f > 0 ? f * state.length * (1 - 1e-5f) : -std::numeric_limits<float>::infinity();
}

}  // namespace

uint32_t AnimatorController::hashName(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a: parameter names are short, lookups are per call
  // The cast keeps characters above 127 from being sign-extended where char is signed, so a name
  // hashes the same everywhere. The unsigned product wraps by design.
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

AnimatorController::AnimatorController() { addLayer("Base Layer"); }

int AnimatorController::addLayer(std::string name, float weight) {
  ++revision_;
  Layer layer;
  layer.name = std::move(name);
  // The first layer, made by the constructor, has full weight whatever is passed, as there is
  // nothing below it to blend with.
  layer.weight = layers_.empty() ? 1.0f : weight;
  layers_.push_back(std::move(layer));
  return static_cast<int>(layers_.size()) - 1;
}

int AnimatorController::addParameter(std::string name, ParameterType type, float defaultValue) {
  ++revision_;
  // A second add returns the first one's index and keeps its type and default value.
  if (int existing = parameterIndex(name); existing >= 0) {
    Log::warning("animator controller: parameter \"" + name + "\" added twice");
    return existing;
  }
  // Defaults are brought to the form the animators store: 0 or 1 for bools and triggers, and whole
  // numbers for ints, where 2.7 becomes 2 and -2.7 becomes -2.
  if (type == ParameterType::Bool || type == ParameterType::Trigger)
    defaultValue = defaultValue != 0 ? 1.0f : 0.0f;
  if (type == ParameterType::Int) defaultValue = static_cast<float>(static_cast<int>(defaultValue));
  // Hashed before the name is moved from on the next line.
  const uint32_t hash = hashName(name);
  parameters_.push_back({std::move(name), type, defaultValue, hash});
  return static_cast<int>(parameters_.size()) - 1;
}

bool AnimatorController::validState(int layer, int state, const char* operation) const {
  if (layer >= 0 && layer < static_cast<int>(layers_.size()) && state >= 0 &&
      state < static_cast<int>(layers_[static_cast<size_t>(layer)].states.size()))
    return true;
  Log::warning(std::string("animator controller: ") + operation + " names no state (layer " +
               std::to_string(layer) + ", state " + std::to_string(state) + ")");
  return false;
}

int AnimatorController::addState(std::string name, std::shared_ptr<const Motion> motion,
                                 int layer) {
  ++revision_;
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    Log::warning("animator controller: state \"" + name + "\" added to a missing layer");
    return -1;
  }
  Layer& l = layers_[static_cast<size_t>(layer)];
  State state;
  // The full name is put together first, because the next line moves the name away.
  state.fullName = l.name + "." + name;
  state.name = std::move(name);
  if (motion) {
    state.length = motion->length();
    state.loop = motion->loop();
    for (const Motion::Track& track : motion->tracks()) {
      // Tracks naming the same part share one index, across states and layers. New names go to the
      // end, so indices already stored stay valid.
      auto it = std::find(partNames_.begin(), partNames_.end(), track.part);
      if (it == partNames_.end()) it = partNames_.insert(partNames_.end(), track.part);
      state.trackParts.push_back(static_cast<int>(it - partNames_.begin()));
    }
  }
  state.motion = std::move(motion);
  // Any-state transitions added earlier can leave this new state too, so their exit times must
  // lower its bound. exitTime() covers the states that already exist.
  for (int index : l.anyStateTransitions) {
    const Transition& t = l.transitions[static_cast<size_t>(index)];
    if (t.hasExitTime) lowerFirstExitTime(state, t.exitTime);
  }
  l.states.push_back(std::move(state));
  return static_cast<int>(l.states.size()) - 1;
}

void AnimatorController::setDefaultState(int state, int layer) {
  ++revision_;
  if (validState(layer, state, "setDefaultState"))
    layers_[static_cast<size_t>(layer)].defaultState = state;
}

void AnimatorController::setStateSpeed(int state, float speed, std::string_view multiplier,
                                       int layer) {
  ++revision_;
  if (!validState(layer, state, "setStateSpeed")) return;
  State& s = layers_[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  s.speed = speed;
  // A multiplier that names no parameter is stored as -1, so the state runs at its plain speed.
  s.speedParameter = multiplier.empty() ? -1 : parameterIndex(multiplier);
  if (!multiplier.empty() && s.speedParameter < 0)
    Log::warning("animator controller: no speed parameter \"" + std::string(multiplier) + "\"");
}

AnimatorController::TransitionBuilder AnimatorController::addTransition(int from, int to,
                                                                        int layer) {
  ++revision_;
  if (!validState(layer, from, "addTransition") || !validState(layer, to, "addTransition"))
    return {*this, layer, -1};
  Layer& l = layers_[static_cast<size_t>(layer)];
  Transition t;
  t.from = from;
  t.to = to;
  l.transitions.push_back(std::move(t));
  const int index = static_cast<int>(l.transitions.size()) - 1;
  // The transition lives in the layer and the state keeps its index. The order of these lists is
  // the order in which an Animator tries them.
  l.states[static_cast<size_t>(from)].transitions.push_back(index);
  return {*this, layer, index};
}

AnimatorController::TransitionBuilder AnimatorController::addAnyStateTransition(int to, int layer) {
  ++revision_;
  if (!validState(layer, to, "addAnyStateTransition")) return {*this, layer, -1};
  Layer& l = layers_[static_cast<size_t>(layer)];
  Transition t;
  // A source of -1 marks an any-state transition, for the self-transition test in Animator and for
  // exitTime() below.
  t.from = -1;
  t.to = to;
  l.transitions.push_back(std::move(t));
  const int index = static_cast<int>(l.transitions.size()) - 1;
  l.anyStateTransitions.push_back(index);
  return {*this, layer, index};
}

int AnimatorController::parameterIndex(std::string_view name) const {
  const uint32_t hash = hashName(name);
  // The hash rules out most names cheaply, but two names can share one, so the name itself
  // decides.
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].hash == hash && parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::layerIndex(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool AnimatorController::findState(std::string_view name, int layer, int& foundLayer,
                                   int& foundState) const {
  // The first match in layer order wins: with "Run" in layers 0 and 1, a negative layer finds it
  // in layer 0. On failure the two outputs are left unset.
  for (size_t l = 0; l < layers_.size(); ++l) {
    if (layer >= 0 && static_cast<int>(l) != layer) continue;
    const auto& states = layers_[l].states;
    for (size_t s = 0; s < states.size(); ++s) {
      if (states[s].name == name || states[s].fullName == name) {
        foundLayer = static_cast<int>(l);
        foundState = static_cast<int>(s);
        return true;
      }
    }
  }
  return false;
}

// --- Transitions ----------------------------------------------------------------------------

AnimatorController::Transition* AnimatorController::TransitionBuilder::get() const {
  // The builder keeps indices and looks the transition up on each call, since adding another one
  // may move the vector's contents. The pointer is for immediate use only.
  if (index_ < 0) return nullptr;
  ++controller_->revision_;  // every caller edits the transition
  return &controller_->layers_[static_cast<size_t>(layer_)]
              .transitions[static_cast<size_t>(index_)];
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::when(
    std::string_view parameter, ConditionMode mode, float threshold) {
  Transition* t = get();
  if (!t) return *this;
  const int index = controller_->parameterIndex(parameter);
  if (index < 0) {
    // A condition on a missing parameter could never be decided: the transition never fires.
    Log::warning("animator controller: transition condition names no parameter \"" +
                 std::string(parameter) + "\"");
    t->conditions.push_back({-1, mode, threshold});
    return *this;
  }
  t->conditions.push_back({index, mode, threshold});
  return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::exitTime(
    float normalized) {
  if (Transition* t = get()) {
    t->hasExitTime = true;
    t->exitTime = normalized;
    // An exit time changed later only ever lowers the bound: looking early is harmless.
    Layer& l = controller_->layers_[static_cast<size_t>(layer_)];
    // A transition with a source state lowers the bound of that state alone; an any-state one can
    // leave any state, so it lowers them all.
    for (size_t s = 0; s < l.states.size(); ++s)
      if (t->from < 0 || static_cast<size_t>(t->from) == s)
        lowerFirstExitTime(l.states[s], normalized);
  }
  return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::duration(
    float seconds) {
  // Negative and NaN durations become 0, which the Animator takes as an immediate switch.
  if (Transition* t = get()) t->duration = seconds > 0 ? seconds : 0;
  return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::offset(
    float normalized) {
  // A fraction of the destination's length: 0.25 into a 2 s state starts it at 0.5 s.
  if (Transition* t = get()) t->offset = normalized;
  return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::canTransitionToSelf(
    bool allowed) {
  if (Transition* t = get()) t->canTransitionToSelf = allowed;
  return *this;
}

}  // namespace platform
