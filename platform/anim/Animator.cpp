/*
 * Steps a state machine for one object and writes the resulting pose onto its parts' Transforms.
 * Each tick advances the layer times, finishes cross-fades, tests transitions where their outcome
 * may have changed, then builds the pose in shared scratch and writes the parts that differ from
 * the last pose written. The controller is only read here, and a change in its revision makes a
 * tick resynchronise. Two flags save work: a layer's settled skips its transitions and
 * poseSettled_ skips the pose, so code that changes a parameter or a state must clear them.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {
using Controller = AnimatorController;
using Mode = AnimatorController::ConditionMode;

// currentStateName returns a reference, so the answer for "no state" needs an object that outlives
// the call.
const std::string kNoState;

// Cross-fades use a normalised lerp: close enough to a slerp over a fade, and far cheaper.
Quaternion nlerp(const Quaternion& a, const Quaternion& b, float w) {
  // A quaternion and its negative are the same rotation. A negative dot product means b is the
  // farther of the two, so it is negated and the fade turns the short way round.
  const float d = glm::dot(a, b);
  const Quaternion target = d < 0 ? -b : b;
  // The straight mix is shorter than unit length (about 0.71 halfway between perpendicular
  // quaternions), so it must be normalised to be a rotation again.
  return glm::normalize(a + (target - a) * w);
}

PartPose blend(const PartPose& a, const PartPose& b, float w) {
  PartPose out;
  out.position = a.position + (b.position - a.position) * w;
  // Equal rotations pass through untouched: normalising could change their last bits, and the
  // exact comparison at the end of applyPose would then count the part as turned.
  out.rotation = a.rotation == b.rotation ? a.rotation : nlerp(a.rotation, b.rotation, w);
  out.scale = a.scale + (b.scale - a.scale) * w;
  return out;
}

// Maps a normalised time into 0..1. Looping, 2.25 gives 0.25 and -0.25 gives 0.75, because floor
// rounds down; otherwise they give 1 and 0.
float wrapOrClamp(float normalized, bool loop) {
  if (loop) return normalized - std::floor(normalized);
  return std::clamp(normalized, 0.0f, 1.0f);
}

// The poses being built by a tick: the pose, and two more for blends. Animators tick one at a
// time, so they share these (warm in the cache) and keep only their rest and written poses.
// (At namespace scope, constant-initialised: no guard to test on every tick.)
std::vector<PartPose> scratch;
std::vector<PartPose>& scratchPoses() { return scratch; }

// Depth-first search of the descendants (not the object itself) for the first of that name.
Transform* findDescendant(Transform& root, const std::string& name) {
  // A child's whole subtree is searched before its next sibling, so with duplicate names a deep
  // match under the first child wins over a direct second child.
  for (Transform* child : root.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* found = findDescendant(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  setController(std::move(controller));
}

// frameStep calls through the listed pointers, so an animator must leave the list before it is
// gone.
Animator::~Animator() { AnimationSystem::instance().remove(this); }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  // The new controller must be in place before reset(), which sizes the arrays from it. Null is
  // allowed: the arrays become empty and tick does nothing.
  controller_ = std::move(controller);
  bound_ = false;
  reset();
}

void Animator::unsettle() {
  for (size_t i = 0; i < layers_.size(); ++i) layers_[i].settled = false;
  poseSettled_ = false;
}

void Animator::setValue(int parameter, float value) {
  float& v = values_[static_cast<size_t>(parameter)];
  // Setting the same value again, as movement code may do every frame, leaves the layers settled
  // and costs no transition tests.
  if (v == value) return;
  v = value;
  unsettle();
}

void Animator::reset() {
  poseSettled_ = false;
  if (!controller_) {
    values_.assign(0, 0.0f);
    layers_.assign(0, {});
    return;
  }
  // Taking the revision here keeps the next tick from treating the controller as edited.
  controllerRevision_ = controller_->revision();
  const auto& parameters = controller_->parameters();
  values_.assign(parameters.size(), 0.0f);
  for (size_t i = 0; i < parameters.size(); ++i) values_[i] = parameters[i].defaultValue;
  const auto& layers = controller_->layers();
  // The blank layer states also drop running fades and times. A layer without states gets state
  // -1, which tick and applyPose skip.
  layers_.assign(layers.size(), {});
  for (size_t i = 0; i < layers.size(); ++i)
    layers_[i].state = layers[i].states.empty() ? -1 : layers[i].defaultState;
}

void Animator::onEnable() {
  // On the first enable wasDisabled_ is still false, so parameters set and states played before it
  // are kept.
  if (wasDisabled_ && !keepStateOnDisable) reset();
  wasDisabled_ = false;
  AnimationSystem::instance().add(this);
}

void Animator::onDisable() {
  wasDisabled_ = true;
  AnimationSystem::instance().remove(this);
}

// --- Parameters -----------------------------------------------------------------------------

int Animator::parameter(std::string_view name) const {
  // With no controller this gives -1 without a warning; setters then do nothing and getters return
  // false or 0.
  if (!controller_) return -1;
  const int index = controller_->parameterIndex(name);
  if (index < 0 &&
      std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
    reportedMissing_.emplace_back(name);
    Log::warning("animator " + gameObject().path() + " has no parameter \"" + std::string(name) +
                 "\"");
  }
  return index;
}

void Animator::setBool(std::string_view name, bool value) {
  if (int i = parameter(name); i >= 0) setValue(i, value ? 1.0f : 0.0f);
}

bool Animator::getBool(std::string_view name) const {
  const int i = parameter(name);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

void Animator::setFloat(std::string_view name, float value) {
  if (int i = parameter(name); i >= 0) setValue(i, value);
}

float Animator::getFloat(std::string_view name) const {
  const int i = parameter(name);
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
  if (int i = parameter(name); i >= 0) setValue(i, static_cast<float>(value));
}

int Animator::getInteger(std::string_view name) const {
  const int i = parameter(name);
  // The cast drops the fraction, so a float parameter holding 2.9 reads as 2.
  return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}

void Animator::setTrigger(std::string_view name) {
  if (int i = parameter(name); i >= 0) setValue(i, 1.0f);
}

void Animator::resetTrigger(std::string_view name) {
  if (int i = parameter(name); i >= 0) setValue(i, 0.0f);
}

// --- States ---------------------------------------------------------------------------------

bool Animator::findState(std::string_view stateName, int layer, int& foundLayer,
                         int& foundState) const {
  if (controller_ && controller_->findState(stateName, layer, foundLayer, foundState)) return true;
  Log::warning("animator " + gameObject().path() + " has no state \"" + std::string(stateName) +
               "\"");
  return false;
}

void Animator::play(std::string_view stateName, int layer, float normalizedTime) {
  int foundLayer = -1, foundState = -1;
  if (findState(stateName, layer, foundLayer, foundState))
    enterState(foundLayer, foundState, normalizedTime);
}

void Animator::enterState(int layer, int stateIndex, float normalizedTime) {
  const auto& state =
      controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(stateIndex)];
  LayerState& ls = layers_[static_cast<size_t>(layer)];
  ls.state = stateIndex;
  // The fraction becomes seconds: 0.5 of a 2 s state starts at 1 s. It is not limited here;
  // applyMotion wraps or clamps when it samples.
  ls.time = normalizedTime * state.length;
  ls.next = -1;
  ls.settled = false;
  poseSettled_ = false;
}

void Animator::playUnlessCurrent(std::string_view stateName, int layer) {
  int foundLayer = -1, foundState = -1;
  if (!findState(stateName, layer, foundLayer, foundState)) return;
  LayerState& ls = layers_[static_cast<size_t>(foundLayer)];
  // This comes before the test of the current state, because during a fade that is still the state
  // being left. Asked for the destination again, the fade must run on and not restart.
  if (ls.next == foundState) return;
  if (ls.state != foundState) {
    enterState(foundLayer, foundState, 0);
    return;
  }
  if (ls.next < 0) return;
  ls.next = -1;  // fading out of it: back at once, at its time
  ls.settled = false;
  poseSettled_ = false;
}

bool Animator::isInState(int layer, std::string_view fullName) const {
  // Only the full name matches, such as "Base Layer.Run", although play also accepts the short
  // "Run".
  return currentStateName(layer) == fullName;
}

const std::string& Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return kNoState;
  const int state = layers_[static_cast<size_t>(layer)].state;
  if (state < 0) return kNoState;
  return controller_->layers()[static_cast<size_t>(layer)]
      .states[static_cast<size_t>(state)]
      .fullName;
}

float Animator::normalizedTime(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  const LayerState& ls = layers_[static_cast<size_t>(layer)];
  if (ls.state < 0) return 0;
  // The result is not wrapped: 5 s into a looping 2 s state gives 2.5, which is two full rounds
  // and a half.
  return ls.time / controller_->layers()[static_cast<size_t>(layer)]
                       .states[static_cast<size_t>(ls.state)]
                       .length;
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) &&
         layers_[static_cast<size_t>(layer)].next >= 0;
}

int Animator::layerIndex(std::string_view name) const {
  return controller_ ? controller_->layerIndex(name) : -1;
}

// --- The step -------------------------------------------------------------------------------

float Animator::stateSpeed(const Controller::State& s) const {
  // The parameter scales the state's own speed: 1.5 with a parameter of 2 gives 3. A negative
  // product runs the state backwards.
  float v = s.speed;
  if (s.speedParameter >= 0) v *= values_[static_cast<size_t>(s.speedParameter)];
  return v;
}

bool Animator::conditionsHold(const Controller::Transition& t) const {
  // All conditions must hold. An empty list holds too, so a transition with only an exit time
  // fires on time alone.
  for (const auto& c : t.conditions) {
    // when() stores -1 for a parameter it could not find; refusing here also keeps that index away
    // from values_.
    if (c.parameter < 0) return false;
    const float v = values_[static_cast<size_t>(c.parameter)];
    bool holds = false;
    switch (c.mode) {
      case Mode::If:
        holds = v != 0;
        break;
      case Mode::IfNot:
        holds = v == 0;
        break;
      case Mode::Greater:
        holds = v > c.threshold;
        break;
      case Mode::Less:
        holds = v < c.threshold;
        break;
      case Mode::Equals:
        holds = v == c.threshold;
        break;
      case Mode::NotEqual:
        holds = v != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::tryTransition(int layer, const Controller::Transition& t) {
  LayerState& ls = layers_[static_cast<size_t>(layer)];
  // Without this, an any-state transition whose bool stays true would enter its own target again
  // and again. Transitions with a source state are not held to it.
  if (t.from < 0 && t.to == ls.state && !t.canTransitionToSelf) return false;
  const auto& states = controller_->layers()[static_cast<size_t>(layer)].states;
  // The time is not wrapped, so an exit time of 0.75 on a 2 s state passes from 1.5 s on, in later
  // loops as well, and 1.25 waits for the second round. Failing here leaves the triggers set.
  if (t.hasExitTime && ls.time / states[static_cast<size_t>(ls.state)].length < t.exitTime)
    return false;
  if (!conditionsHold(t)) return false;
  // The transition consumes the triggers it tested.
  const auto& parameters = controller_->parameters();
  // The conditions have held, so no index here is -1. Layers are evaluated in order, so a trigger
  // consumed by a lower layer is already gone for the higher ones in the same tick.
  for (const auto& c : t.conditions)
    if (parameters[static_cast<size_t>(c.parameter)].type == Controller::ParameterType::Trigger)
      setValue(c.parameter, 0);
  ls.settled = false;  // the next state (or the one after the fade) looks afresh
  poseSettled_ = false;
  const float start = t.offset * states[static_cast<size_t>(t.to)].length;
  // Switching at once for a zero duration also means that a running fade never divides by zero.
  if (t.duration <= 0) {
    ls.state = t.to;
    ls.time = start;
    ls.next = -1;
  } else {
    // The old state stays current until the fade ends. The duration is copied, so editing the
    // transition later does not alter a fade under way.
    ls.next = t.to;
    ls.nextTime = start;
    ls.elapsed = 0;
    ls.duration = t.duration;
  }
  return true;
}

void Animator::evaluate(int layer) {
  const auto& l = controller_->layers()[static_cast<size_t>(layer)];
  // Any-state transitions go before the state's own, each group in the order added. The first that
  // passes wins, and one look takes at most one.
  for (int index : l.anyStateTransitions)
    if (tryTransition(layer, l.transitions[static_cast<size_t>(index)])) return;
  LayerState& ls = layers_[static_cast<size_t>(layer)];
  const auto& state = l.states[static_cast<size_t>(ls.state)];
  for (int index : state.transitions)
    if (tryTransition(layer, l.transitions[static_cast<size_t>(index)])) return;
  // Reached only when nothing fired. From here tick skips this layer until a parameter changes or
  // the time reaches the state's exitTimeSeconds.
  ls.settled = true;
}

void Animator::tick(float dt) {
  if (!controller_) return;
  if (controller_->revision() != controllerRevision_) {
    // The controller was edited after this animator started: size everything afresh.
    controllerRevision_ = controller_->revision();
    // A changed count of parameters or layers starts the animator over, losing values and current
    // states. Other edits keep both and only make the layers look at their transitions again.
    if (values_.size() != controller_->parameters().size() ||
        layers_.size() != controller_->layers().size())
      reset();
    if (parts_.size() != controller_->partNames().size()) bound_ = false;
    unsettle();
  }
  dt *= speed;
  const auto& layers = controller_->layers();
  for (size_t i = 0; i < layers_.size(); ++i) {
    LayerState& ls = layers_[i];
    if (ls.state < 0) continue;
    const auto& states = layers[i].states;
    ls.time += dt * stateSpeed(states[static_cast<size_t>(ls.state)]);
    if (ls.next >= 0) {
      ls.nextTime += dt * stateSpeed(states[static_cast<size_t>(ls.next)]);
      // Fade time runs forwards even when speed is negative: -1 with a 0.02 s frame still adds
      // 0.02. The states' own speeds do not affect it.
      ls.elapsed += std::fabs(dt);
      if (ls.elapsed >= ls.duration) {
        ls.state = ls.next;
        // The destination has been playing during the fade, so its time carries over and the
        // motion does not jump.
        ls.time = ls.nextTime;
        ls.next = -1;
        ls.settled = false;
        poseSettled_ = false;
      }
      continue;  // no new transition starts during a cross-fade
    }
    // Written so that a NaN time looks, as the exit-time test itself would.
    if (!ls.settled || !(ls.time < states[static_cast<size_t>(ls.state)].exitTimeSeconds))
      evaluate(static_cast<int>(i));
  }
  // A controller whose motions drive no parts works as a plain state machine and is never bound.
  if (!controller_->partNames().empty()) applyPose();
}

// --- Poses ----------------------------------------------------------------------------------

void Animator::rebind() { bound_ = false; }

void Animator::bind() {
  bound_ = true;
  poseSettled_ = false;
  const auto& names = controller_->partNames();
  const size_t n = names.size();
  parts_.assign(n, Ref<GameObject>());
  // rest_ and written_ point into this one block, so it must not be resized without setting both
  // again. With 3 parts, rest takes 0 to 2 and written 3 to 5.
  poses_.assign(2 * n, PartPose{});
  rest_ = poses_.data();
  written_ = rest_ + n;
  // The shared scratch only grows, to fit the largest animator bound so far: three poses per part.
  if (scratchPoses().size() < 3 * n) scratchPoses().resize(3 * n);
  for (size_t i = 0; i < n; ++i) {
    // An empty part name stands for the animator's own object, which findDescendant never returns.
    Transform* part = names[i].empty() ? &transform() : findDescendant(transform(), names[i]);
    if (!part) {
      Log::warning("animator " + gameObject().path() + " has no part \"" + names[i] + "\"");
      continue;
    }
    parts_[i] = &part->gameObject();
    // The values the part has at this moment become its rest pose. Recording them as written too
    // means the first pose touches only what a motion changes.
    rest_[i] = {part->localPosition(), part->localRotation(), part->localScale()};
    written_[i] = rest_[i];
  }
}

void Animator::applyMotion(const Controller::State& state, float time, PartPose* pose) const {
  if (!state.motion) return;
  const float t = wrapOrClamp(time / state.length, state.loop);
  const auto& tracks = state.motion->tracks();
  // trackParts runs parallel to the tracks, as addState filled it. Parts without a track keep what
  // the pose already holds, from rest or from a lower layer.
  for (size_t k = 0; k < tracks.size(); ++k)
    Motion::sampleInto(tracks[k], t, pose[state.trackParts[k]]);
}

void Animator::applyPose() {
  // Binding waits for the first pose, so children attached after the animator was enabled are
  // still found.
  if (!bound_) bind();
  const auto& layers = controller_->layers();
  // A pose that holds still is written once.
  bool still = true;
  for (size_t i = 0; i < layers_.size() && still; ++i) {
    const LayerState& ls = layers_[i];
    if (ls.state < 0) continue;
    const auto& s = layers[i].states[static_cast<size_t>(ls.state)];
    still = ls.next < 0 && (!s.motion || (!s.loop && (ls.time >= s.length || ls.time <= 0)));
  }
  // Both must be true: the first still tick has to write, because the tick before may have shown
  // 1.9 s of a 2 s motion and not its end.
  if (still && poseSettled_) return;
  poseSettled_ = still;
  // Parts a state does not animate stand in their rest pose under the base layer; higher
  // layers override what their states animate, by their weight.
  const size_t n = parts_.size();
  PartPose* pose = scratchPoses().data();
  PartPose* poseA = pose + n;
  PartPose* poseB = poseA + n;
  for (size_t p = 0; p < n; ++p) pose[p] = rest_[p];
  for (size_t i = 0; i < layers_.size(); ++i) {
    const LayerState& ls = layers_[i];
    if (ls.state < 0) continue;
    const auto& states = layers[i].states;
    const auto& current = states[static_cast<size_t>(ls.state)];
    const bool fading = ls.next >= 0;
    // A layer with no motion to show leaves the lower layers' pose alone. A fade goes on if either
    // side has a motion.
    if (!current.motion && !(fading && states[static_cast<size_t>(ls.next)].motion)) continue;
    const float weight = i == 0 ? 1.0f : layers[i].weight;
    if (!fading && weight >= 1) {  // the common case: one state, written straight in
      applyMotion(current, ls.time, pose);
      continue;
    }
    if (fading && weight >= 1) {  // a base-layer cross-fade: the blend is the pose
      // Copied before the current state is applied, so both sides start from the same pose below.
      // A part that only one state animates then fades to or from that pose.
      for (size_t p = 0; p < n; ++p) poseB[p] = pose[p];
      applyMotion(current, ls.time, pose);
      applyMotion(states[static_cast<size_t>(ls.next)], ls.nextTime, poseB);
      // With 0.1 s elapsed of a 0.25 s fade, w is 0.4.
      const float w = std::clamp(ls.elapsed / ls.duration, 0.0f, 1.0f);
      for (size_t p = 0; p < n; ++p) pose[p] = blend(pose[p], poseB[p], w);
      continue;
    }
    for (size_t p = 0; p < n; ++p) poseA[p] = pose[p];
    applyMotion(current, ls.time, poseA);
    if (fading) {
      for (size_t p = 0; p < n; ++p) poseB[p] = pose[p];
      applyMotion(states[static_cast<size_t>(ls.next)], ls.nextTime, poseB);
      const float w = std::clamp(ls.elapsed / ls.duration, 0.0f, 1.0f);
      for (size_t p = 0; p < n; ++p) poseA[p] = blend(poseA[p], poseB[p], w);
    }
    // The layer is built in full in poseA, then mixed in: weight 0.25 moves a part at 1 towards 3
    // by a quarter, to 1.5. Parts the layer does not animate are equal on both sides and stay
    // exactly as they were.
    for (size_t p = 0; p < n; ++p) pose[p] = blend(pose[p], poseA[p], weight);
  }
  for (size_t p = 0; p < n; ++p) {
    const PartPose& target = pose[p];
    PartPose& last = written_[p];
    // The comparison is with the last pose written, not with the Transform, so a value set by
    // other code stays until the animated one changes.
    const bool moved = target.position != last.position;
    const bool turned = target.rotation != last.rotation;
    const bool scaled = target.scale != last.scale;
    if (!moved && !turned && !scaled) continue;
    GameObject* object = parts_[p].get();
    if (!object) continue;
    Transform& part = object->transform();
    // Each component is written by itself, so animating only a rotation leaves a position set
    // elsewhere alone.
    if (moved) part.setLocalPosition(target.position);
    if (turned) part.setLocalRotation(target.rotation);
    if (scaled) part.setLocalScale(target.scale);
    last = target;
  }
}

}  // namespace platform
