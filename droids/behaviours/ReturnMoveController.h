#pragma once
// A moving droid's return after it lost track of the player: home to where it was made, where it
// powers down and ends, or round its patrol route without end. With a navigation agent the agent
// walks it home.
#include "droids/core/AIBehaviour.h"
#include "platform/core/Object.h"

class PatrolRoute;

class ReturnMoveController : public AIBehaviour {
 public:
  inline static constexpr float patrolPointRadius = 0.5f;
  inline static constexpr float kHomeRadius = 0.1f;  // powers down this close to home

  platform::Ref<PatrolRoute> patrolRoute;  // may be unset: then it goes home
  int nextPatrolPoint = 0;
  int patrolDirection = 1;  // +1 forward along the route, -1 backward

  void onEnable() override;
  void update() override;

 private:
  enum class Variant { Agent, Home, Patrol };
  void agentStep();
  void homeStep();
  void patrolStep();
  void arrive();  // home: power down and end

  Variant onUpdate = Variant::Home;  // chosen when enabled
};
