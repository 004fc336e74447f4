#pragma once
// Plays an AnimatorController on a scene object: its own parameter values, the current state
// of every layer, cross-fades, and the poses of the named parts the controller's motions drive.
// Animators are ticked by the AnimationSystem after the components' frame steps, on scaled time.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace platform {

class AnimationSystem;
class GameObject;
template <class Service, class Member>
class EngineService;

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  ~Animator() override;

  float speed = 1;  // multiplies the frame time
  // When false (the default), re-enabling after a disable starts again from the default
  // states with default parameter values, as a droid waking from dormancy expects.
  bool keepStateOnDisable = false;

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  void setController(std::shared_ptr<const AnimatorController> controller);

  // Parameters by name; a missing name is reported once and ignored.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setTrigger(std::string_view name);  // stays set until a transition consumes it
  void resetTrigger(std::string_view name);

  // Jumps to a state by name or full name at once, ending any cross-fade; layer -1 takes the
  // first layer that has it.
  void play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  // Like play from the start, except that a state already current goes on from its time, and
  // one being faded into goes on fading: movement code may ask for "run" every frame. A state
  // being faded out of is taken back at once, at its time.
  void playUnlessCurrent(std::string_view stateName, int layer = -1);

  // The current state of a layer; during a cross-fade it is the state being left.
  bool isInState(int layer, std::string_view fullName) const;
  const std::string& currentStateName(int layer) const;  // full name, empty if none
  float normalizedTime(int layer) const;
  bool isInTransition(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int layerIndex(std::string_view name) const;

  // One step of the state machine and the pose; the AnimationSystem calls it every frame.
  void tick(float dt);
  // Finds the driven parts again (after the hierarchy below changed).
  void rebind();

  void onEnable() override;
  void onDisable() override;

 private:
  struct LayerState {
    int state = 0;
    float time = 0;  // seconds into the current state
    int next = -1;   // destination of a running cross-fade
    float nextTime = 0;
    float elapsed = 0;
    float duration = 0;
    // The last look at this layer's transitions found none to take, and neither the
    // parameters nor the state changed since: until they do, only an exit time reached can
    // make one fire.
    bool settled = false;
  };

  int parameter(std::string_view name) const;  // reports a missing one
  bool findState(std::string_view stateName, int layer, int& foundLayer, int& foundState) const;
  void enterState(int layer, int state, float normalizedTime);
  void setValue(int parameter, float value);
  void unsettle();  // every layer looks at its transitions again, and the pose is rebuilt
  void reset();
  void bind();
  float stateSpeed(const AnimatorController::State& s) const;
  bool conditionsHold(const AnimatorController::Transition& t) const;
  bool tryTransition(int layer, const AnimatorController::Transition& t);
  void evaluate(int layer);
  void applyMotion(const AnimatorController::State& state, float time, PartPose* pose) const;
  void applyPose();

  // Storage inside the animator for the usual few items, on the heap beyond that: the tick
  // then reads parameters and layer states from memory it already touches.
  template <class T, std::size_t N>
  class InlineArray {
   public:
    void assign(std::size_t count, const T& value) {
      heap_.reset(count > N ? new T[count] : nullptr);
      data_ = count > N ? heap_.get() : inline_.data();
      for (std::size_t i = 0; i < count; ++i) data_[i] = value;
      size_ = count;
    }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    std::size_t size() const { return size_; }

   private:
    std::array<T, N> inline_{};
    T* data_ = inline_.data();
    std::size_t size_ = 0;
    std::unique_ptr<T[]> heap_;
  };

  // What a tick reads comes first, so that it touches few cache lines of the animator.
  std::shared_ptr<const AnimatorController> controller_;
  uint32_t controllerRevision_ = 0;  // the controller's revision the arrays were sized for
  bool bound_ = false;               // the driven parts were looked for (when first ticked)
  // The pose last written holds still (no layer fades or plays a motion that is not
  // clamped at an end) and no layer changed state since: the next tick writes nothing.
  bool poseSettled_ = false;
  bool wasDisabled_ = false;
  // The rest pose and the pose last written, side by side in `poses_` (the pose being built
  // lives in scratch space shared by all animators). A part is written only when its pose
  // differs from what this animator wrote last, so a still part costs no transform access.
  PartPose* rest_ = nullptr;
  PartPose* written_ = nullptr;
  InlineArray<LayerState, 2> layers_;
  InlineArray<float, 12> values_;  // per parameter: bools and triggers 0/1, ints whole numbers
  InlineArray<Ref<GameObject>, 4> parts_;  // a part removed later is skipped, never dangles
  std::vector<PartPose> poses_;
  int systemIndex_ = -1;  // position in the AnimationSystem's list
  mutable std::vector<std::string> reportedMissing_;
  friend class EngineService<AnimationSystem, Animator>;
};

}  // namespace platform
