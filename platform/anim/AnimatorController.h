#pragma once
// An authored animation state machine, shared by every Animator that plays it: parameters,
// layers ("Base Layer" first), states with optional motions, and transitions between them.
// Content builds it once; animators keep their own parameter values and current states.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->addParameter("active", AnimatorController::ParameterType::Bool);
//   int off = c->addState("Inactive"), on = c->addState("Active", powerUp);
//   c->addTransition(off, on).when("active", ConditionMode::If).duration(0.5f);
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Motion.h"

namespace platform {

class AnimatorController {
 public:
  enum class ParameterType : uint8_t { Bool, Float, Int, Trigger };
  // If/IfNot test bools and triggers; the others compare numbers with the threshold.
  enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

  struct Parameter {
    std::string name;
    ParameterType type;
    float defaultValue;  // bools and triggers: 0 or 1
    uint32_t hash;
  };
  struct Condition {
    int parameter;
    ConditionMode mode;
    float threshold;
  };
  struct Transition {
    int from;  // -1: from any state
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state at or after which it may fire
    float duration = 0;  // seconds of cross-fade; the source stays current until it ends
    float offset = 0;    // normalised start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only
  };
  struct State {
    std::string name;
    std::string fullName;  // "<Layer>.<State>"
    std::shared_ptr<const Motion> motion;
    float length = 1;  // seconds: the motion's length, 1 without a motion
    bool loop = true;
    float speed = 1;
    int speedParameter = -1;       // a float parameter multiplying the speed
    std::vector<int> transitions;  // indexes into the layer's transitions, in authored order
    std::vector<int> trackParts;   // the controller's part index of each motion track
    // The earliest exit time (normalised) of a transition out of this state, or of an
    // any-state transition of its layer; infinite if none has one. Before it only a change of
    // the parameters can make a transition fire, so an animator may skip looking until then.
    float firstExitTime = std::numeric_limits<float>::infinity();
    // Seconds into the state a little before that, where animators start to look.
    float exitTimeSeconds = std::numeric_limits<float>::infinity();
  };
  struct Layer {
    std::string name;
    float weight = 1;  // the base layer always weighs 1
    int defaultState = 0;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<int> anyStateTransitions;
  };

  // Chained set-up of one transition.
  class TransitionBuilder {
   public:
    TransitionBuilder(AnimatorController& controller, int layer, int index)
        : controller_(&controller), layer_(layer), index_(index) {}
    TransitionBuilder& when(std::string_view parameter, ConditionMode mode, float threshold = 0);
    TransitionBuilder& exitTime(float normalized);
    TransitionBuilder& duration(float seconds);
    TransitionBuilder& offset(float normalized);
    TransitionBuilder& canTransitionToSelf(bool allowed);

   private:
    Transition* get() const;
    AnimatorController* controller_;
    int layer_;
    int index_;  // -1 when the transition could not be made
  };

  AnimatorController();  // with an empty "Base Layer"

  int addLayer(std::string name, float weight = 1);
  int addParameter(std::string name, ParameterType type, float defaultValue = 0);
  // The first state of a layer is its default state.
  int addState(std::string name, std::shared_ptr<const Motion> motion = nullptr, int layer = 0);
  void setDefaultState(int state, int layer = 0);
  void setStateSpeed(int state, float speed, std::string_view multiplierParameter = {},
                     int layer = 0);
  TransitionBuilder addTransition(int from, int to, int layer = 0);
  TransitionBuilder addAnyStateTransition(int to, int layer = 0);

  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<Layer>& layers() const { return layers_; }
  const std::vector<std::string>& partNames() const { return partNames_; }
  int parameterIndex(std::string_view name) const;  // -1 if absent
  int layerIndex(std::string_view name) const;
  // A state by its name or its full name, in `layer` or (layer -1) in the first layer having it.
  bool findState(std::string_view name, int layer, int& foundLayer, int& foundState) const;

  static uint32_t hashName(std::string_view name);

  // Changes with every edit of the controller, so animators playing it notice a late one.
  uint32_t revision() const { return revision_; }

 private:
  bool validState(int layer, int state, const char* operation) const;

  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
  std::vector<std::string> partNames_;  // every part any motion drives
  uint32_t revision_ = 0;
};

}  // namespace platform
