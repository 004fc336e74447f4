#pragma once
// A bot that plays the game as a player does (--autopilot), through the same input as one: taps
// and holds of the buttons on screen, and a finger on the on-screen joystick. It never calls the
// game's operations; it only reads the world to decide: what the screen shows, the player's
// current form and where it stands, the counted enemies of the level, and the scenery in the way
// (by ray casts).
//
// From the main menu it plays the whole game: Play, robot 0, the highest open mission and its
// highest open level. In a level it presses Start and heads for the nearest counted enemy along
// the streets: in the ground vehicle when the enemy is far or is a car (and throughout the
// second mission), on the bike for a small droid near by, as the robot to take aim at the first
// mission's droids and, from afar, at what stands low; a sleeping droid is walked up to until it
// wakes. It fires rockets and holds the gun once the enemy is in range and in its sights, steps
// aside when something stands in the line of fire, backs out of dead ends, leaves for a while an
// enemy it cannot reach, and on the dialogs presses Next after a win and Restart after a
// failure. Each change of decision is one log line.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/InputEvent.h"
#include "app/StreetRoute.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UiTypes.h"

namespace platform {
class GameObject;
}

namespace app {

class Autopilot {
 public:
  using LogLine = std::function<void(const std::string&)>;

  // What the app knows of the frame about to run.
  struct Frame {
    int index = 0;
    std::string_view scene;  // the current scene's name
    bool loading = false;    // a background load is under way
    float time = 0;          // game time, seconds
  };

  // Tuning, in metres and seconds.
  static constexpr float kVehicleBeyond = 70;     // farther than this: the ground vehicle
  static constexpr float kRobotWithin = 45;       // nearer than this: the robot, to take aim
  static constexpr float kFireRange = 40;         // rockets and the gun from this near
  static constexpr float kLowTargetRange = 62;    // a car, from the robot: from this near
  static constexpr float kLowTargetNearest = 42;  // and no nearer
  static constexpr float kSmallBelow = 1.7f;      // an enemy not as tall as this is small
  static constexpr float kAimTolerance = 6;       // degrees off the enemy at which it fires
  static constexpr float kChangeCooldown =
      8;  // seconds between form changes (each takes about four)
  static constexpr float kRocketInterval = 0.6f;
  static constexpr float kBlockedBeforeFlank = 1;  // seconds in range without a clear shot
  static constexpr float kFlankSeconds = 3;        // the longest step aside
  static constexpr float kGiveUpAfter = 12;        // on one enemy, before trying another
  static constexpr float kIgnoreFor = 90;          // and leaving that one alone

  explicit Autopilot(LogLine log);

  // The events to feed before the frame `frame.index`.
  void act(const Frame& frame, std::vector<InputEvent>& out);

  const std::string& decision() const { return decision_; }
  // Level wins seen so far (the success dialog shown), by level index.
  const std::vector<int>& wins() const { return wins_; }

 private:
  struct Button {
    std::string name;
    platform::ScreenRect rect;
  };
  struct Pending {
    int at;
    InputEvent event;
  };

  // One log line when `key` (what the decision is about) changes; `what` says it.
  void decide(const std::string& what) { decide(what, what); }
  void decide(const std::string& key, const std::string& what);
  void later(int frame, const InputEvent& e) { pending_.push_back({frame, e}); }
  void release(int frame, std::vector<InputEvent>& out);
  const Button* button(std::string_view name) const;
  // A tap on the named button, if it shows and a press can reach it.
  bool tap(std::string_view name, int frame);
  void frontEnd(const Frame& frame);
  void play(const Frame& frame);
  void liftAll(int frame);

  // In play.
  // The nearest counted enemy not given up on.
  platform::GameObject* nearestEnemy(platform::Vector3 from, float now);
  bool clearShot(platform::GameObject& form, platform::GameObject& enemy) const;
  float freeAhead(platform::GameObject& form, platform::Vector3 direction, float reach) const;
  bool streetOpen(platform::GameObject& form, platform::Vector3 to) const;
  void steer(const Frame& frame, std::string_view joystick, platform::Vector2 axes);
  void holdFire(const Frame& frame, bool on);

  LogLine log_;
  StreetRoute streets_;
  std::vector<Pending> pending_;
  std::vector<Button> buttons_;
  std::string decision_;
  std::string decisionKey_;
  std::vector<int> wins_;
  int nextPress_ = 0;  // no screen press before this frame
  int nextFinger_ = 0;

  // The finger on the joystick.
  struct Stick {
    bool down = false;
    std::string joystick;  // the one it holds
    platform::Vector2 at{0};
  } stick_;
  int fireFinger_ = -1;  // the finger holding Fire, -1 none
  platform::Vector2 fireAt_{0};
  float nextRocket_ = 0;
  float lastShot_ = -100;
  float lastFrameTime_ = -1;
  float blockedFor_ = 0;  // seconds in range without a clear shot, less while it is clear
  float flankUntil_ = 0;
  float flankSide_ = 1;
  platform::Vector3 flankGoal_{0};
  // How long it has been after each enemy, and those it gave up on, until when. Held by handle:
  // a spawned enemy may take the memory of one destroyed, and must not inherit its record.
  struct Engaged {
    platform::Ref<platform::GameObject> enemy;
    float seconds;
  };
  std::vector<Engaged> engaged_;
  struct Ignored {
    platform::Ref<platform::GameObject> enemy;
    float until;
  };
  std::vector<Ignored> ignored_;
  float lastChange_ = -100;
  bool won_ = false;
  float playStart_ = 0;

  // Getting unstuck: where it stood a while ago, and a short reverse when it has not moved.
  platform::Vector3 stuckFrom_{0};
  float stuckSince_ = 0;
  float reverseUntil_ = -1;
  platform::Vector3 reversedAt_{0};  // where it last backed out from
  int wedgedCount_ = 0;              // times running it backed out and stayed near
  float reverseSteer_ = 1;
  std::vector<platform::GameObject*> scratch_;
};

}  // namespace app
