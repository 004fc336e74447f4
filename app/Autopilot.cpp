#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "content/city/CityMeshes.h"
#include "content/city/StreetFurnitureSolid.h"
#include "content/weapons/CombatLayers.h"
#include "frontend/CameraController_KP.h"
#include "mission/RoboTransformControler_KP.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Ui.h"
#include "player/FormTable.h"
#include "state/GlobalScripts.h"

namespace app {
namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// The tags of the enemies a level counts.
constexpr std::array<std::string_view, 5> kEnemyTags = {"Enemy", "tank", "tank1", "tank2", "tank3"};
constexpr int kStickFinger = 3000;  // touch ids: the joystick's finger, then the buttons'
constexpr int kFireFinger = 3001;
constexpr int kTapFingers = 3002;
constexpr int kScreenPressFrames = 15;  // frames between two presses on the screens

// What a ray for the way ahead or a shot meets: scenery and enemies, not the player's forms,
// shots in flight or the flying parts of wrecks.
constexpr uint32_t kSightLayers =
    platform::Physics::DefaultRaycastLayers &
    ~((1u << content::layers::kPlayer) | (1u << content::layers::kPlayerProjectiles) |
      (1u << content::layers::kEnemyProjectiles) | (1u << content::layers::kWrecks));

// Where the streets run, for routes that keep clear of the blocks.
constexpr float kStreetHalfWidth = content::city::kRoadWidth * 0.5f;
// Half the width of the ground vehicle, the widest form on the ground, and a little to spare.
constexpr float kHalfWidth = 1.3f;

Vector2 flat(Vector3 v) { return {v.x, v.z}; }

// Degrees from `forward` to `to` about world up, -180..180, positive to the right (clockwise
// seen from above, as the joystick's right push turns).
float turnTo(Vector3 forward, Vector3 to) {
  const float a = std::atan2(forward.x, forward.z);
  const float b = std::atan2(to.x, to.z);
  float d = glm::degrees(b - a);
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}

InputEvent touch(InputEvent::Kind kind, int id, Vector2 at) {
  InputEvent e = InputEvent::pointer(kind, at.x, at.y);
  e.id = id;
  return e;
}

// The on-screen joystick that moves a form.
std::string_view joystickOf(int slot) {
  if (slot == player::kGroundSlot) return "player2joystick";
  if (slot == player::kBikeSlot) return "bikejoystick";
  return "playerjoystick";
}

bool ownedBy(const platform::Transform* t, const GameObject& root) {
  return t && t->isChildOf(root.transform());
}

// A part of a counted enemy (or the enemy itself).
bool isEnemy(const platform::Transform* t) {
  for (; t; t = t->parent())
    if (std::find(kEnemyTags.begin(), kEnemyTags.end(), t->gameObject().tag()) != kEnemyTags.end())
      return true;
  return false;
}

// The city's lamps, signs, benches, bins, hydrants and bus stops, which stand as one solid.
bool isStreetFurniture(const platform::Transform* t) {
  return t && t->gameObject().name() == content::city::kStreetFurnitureName;
}

// The lowest and highest points of an enemy's solid volumes (its parts' included).
bool solidSpan(const GameObject& enemy, float& bottom, float& top) {
  std::vector<platform::Collider*> volumes;
  enemy.getComponentsInChildren(volumes);
  bool any = false;
  for (const platform::Collider* c : volumes) {
    if (c->isTrigger() || !c->enabled()) continue;
    const platform::Bounds b = c->bounds();
    bottom = any ? std::min(bottom, b.min().y) : b.min().y;
    top = any ? std::max(top, b.max().y) : b.max().y;
    any = true;
  }
  return any;
}

// An enemy's wake zone: its own volumes are all triggers.
bool isWakeZone(const GameObject& enemy) {
  std::vector<platform::Collider*> volumes;
  enemy.getComponents(volumes);
  return !volumes.empty() &&
         std::all_of(volumes.begin(), volumes.end(),
                     [](const platform::Collider* c) { return c->isTrigger(); });
}

std::string metres(float v) { return std::to_string(static_cast<int>(std::lround(v))) + " m"; }

}  // namespace

Autopilot::Autopilot(LogLine log)
    : log_(std::move(log)), streets_(content::city::kRoadLines, kStreetHalfWidth) {}

void Autopilot::decide(const std::string& key, const std::string& what) {
  if (key == decisionKey_) return;
  decisionKey_ = key;
  // Turning between two enemies that read alike (two cars at the same distance) is a new
  // decision each time, but the same line: it is written once.
  if (what == decision_) return;
  decision_ = what;
  if (log_) log_("[autopilot] " + what);
}

void Autopilot::release(int frame, std::vector<InputEvent>& out) {
  auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                   [frame](const Pending& p) { return p.at > frame; });
  for (auto it = due; it != pending_.end(); ++it) out.push_back(it->event);
  pending_.erase(due, pending_.end());
}

const Autopilot::Button* Autopilot::button(std::string_view name) const {
  for (const Button& b : buttons_)
    if (b.name == name) return &b;
  return nullptr;
}

bool Autopilot::tap(std::string_view name, int frame) {
  if (!button(name)) return false;
  const std::optional<Vector2> at = platform::UiSystem::pressPoint(name);
  if (!at) return false;
  const int id = kTapFingers + (nextFinger_++ % 8);
  later(frame, touch(InputEvent::Kind::TouchDown, id, *at));
  later(frame + 1, touch(InputEvent::Kind::TouchUp, id, *at));
  return true;
}

void Autopilot::liftAll(int frame) {
  if (stick_.down) {
    later(frame, touch(InputEvent::Kind::TouchUp, kStickFinger, stick_.at));
    stick_.down = false;
  }
  if (fireFinger_ >= 0) {
    later(frame, touch(InputEvent::Kind::TouchUp, kFireFinger, fireAt_));
    fireFinger_ = -1;
  }
}

void Autopilot::act(const Frame& frame, std::vector<InputEvent>& out) {
  buttons_.clear();
  std::vector<platform::VisibleButton> visible;
  platform::UiSystem::collectVisible(&visible, nullptr);
  for (const platform::VisibleButton& b : visible)
    if (b.interactable) buttons_.push_back({std::string(b.name), b.rect});

  if (frame.loading) {
    decide("wait for the load of the city");
  } else if (frame.scene == "The City 1") {
    play(frame);
  } else {
    liftAll(frame.index);
    frontEnd(frame);
  }
  release(frame.index, out);
}

void Autopilot::frontEnd(const Frame& frame) {
  if (frame.index < nextPress_) return;
  auto press = [&](std::string_view name, const std::string& why) {
    if (!tap(name, frame.index)) return false;
    decide(why);
    nextPress_ = frame.index + kScreenPressFrames;
    return true;
  };
  // The host's adverts and pages come up over any screen: close them as a player does.
  if (press("Host Close Button", "close the host's page")) return;
  if (frame.scene == "MainMenu3") {
    press("Play", "press Play on the main menu");
  } else if (frame.scene == "PlayerSelection") {
    if (CameraController_KP::count != 0)
      press("Previous", "show robot 0");
    else
      press("Play", "play with robot 0");
  } else if (button("Mission2") || button("Mission1")) {
    if (!press("Mission2", "open the second mission")) press("Mission1", "open the first mission");
  } else {
    // A level grid: its highest open level.
    for (int n = 6; n >= 1; --n)
      if (press("Level" + std::to_string(n), "play level " + std::to_string(n) + " of the grid"))
        return;
  }
}

void Autopilot::play(const Frame& frame) {
  const int level = GlobalScripts::CurrLevelIndex;
  const std::string where = "level " + std::to_string(level) + ": ";
  // The dialogs first: a win goes on to the next level, a failure starts the level again.
  const bool dialog = button("Next Button") || button("Resume Button") ||
                      button("Restart Button") || button("Start Button") ||
                      button("Host Close Button");
  if (dialog) {
    liftAll(frame.index);
    if (button("Next Button") && !won_) {
      won_ = true;
      wins_.push_back(level);
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%.1f", frame.time - playStart_);
      decide(where + "won after " + seconds + " s of play, at frame " +
             std::to_string(frame.index));
    }
    if (frame.index < nextPress_) return;
    auto press = [&](std::string_view name, const std::string& why) {
      if (!tap(name, frame.index)) return false;
      if (!why.empty()) decide(why);
      nextPress_ = frame.index + kScreenPressFrames;
      return true;
    };
    if (press("Host Close Button", "close the host's page")) return;
    if (press("Next Button", where + "press Next")) return;
    if (press("Resume Button", where + "resume")) return;
    char after[48];
    std::snprintf(after, sizeof after, "failed after %.1f s of play: ", frame.time - playStart_);
    if (press("Restart Button", where + after + "press Restart")) {
      won_ = false;
      return;
    }
    if (press("Start Button", where + "press Start")) {
      won_ = false;
      engaged_.clear();
      ignored_.clear();
      playStart_ = frame.time;
    }
    return;
  }

  auto* controls = GameObject::findWithTag("controls");
  auto* controller = controls ? controls->getComponent<RoboTransformControler_KP>() : nullptr;
  GameObject* form = controller ? controller->getcurrent_objplayer() : nullptr;
  if (!form || !form->activeInHierarchy() || !button("Fire")) {
    // A form change plays, or the controls are hidden for another reason.
    liftAll(frame.index);
    decide(where + "wait for the controls");
    return;
  }
  const int slot = player::slotOf(form->name());
  const Vector3 at = form->transform().position();
  GameObject* enemy = nearestEnemy(at, frame.time);
  if (enemy) {
    // Too long on one enemy, all told (out of reach, shots that keep missing): another for a
    // while.
    const float dt = lastFrameTime_ >= 0 ? std::clamp(frame.time - lastFrameTime_, 0.0f, 0.1f) : 0;
    auto it = std::find_if(engaged_.begin(), engaged_.end(),
                           [enemy](const Engaged& e) { return e.enemy.get() == enemy; });
    if (it == engaged_.end()) it = engaged_.insert(engaged_.end(), {enemy, 0});
    it->seconds += dt;
    if (it->seconds > kGiveUpAfter) {
      engaged_.erase(it);
      ignored_.push_back({enemy, frame.time + kIgnoreFor});
      decide(where + "give up on the " + std::string(enemy->name()) + " for now");
      enemy = nearestEnemy(at, frame.time);
    }
  }
  if (!enemy) {
    liftAll(frame.index);
    decide(where + "no enemy left to find; waiting");
    return;
  }
  const Vector3 target = enemy->transform().position();
  const float distance = glm::length(flat(target) - flat(at));
  // How tall it stands: a droid lower than a car's roof is under the ground vehicle's shots and
  // under the robot's until they have dipped a long way.
  float bottom = 0, top = 0;
  const bool small =
      solidSpan(*enemy, bottom, top) && top - bottom < kSmallBelow && enemy->tag() != "Enemy";

  // The ground vehicle for distance, the robot to take aim: it turns on the spot.
  if (frame.time - lastChange_ > kChangeCooldown && frame.index >= nextPress_) {
    const char* change = nullptr;
    if (distance > kVehicleBeyond && slot == player::kRobotSlot) change = "Form Leopard";
    // A car is fought from the ground vehicle, whose shots fly low enough to meet it.
    const bool car = enemy->tag() == "Enemy";
    // From the second mission on, the ground vehicle fights every kind: changes cost time there.
    if (distance < kRobotWithin && slot == player::kGroundSlot && !car && level < 5)
      change = "Form Robot";
    if (car && slot == player::kRobotSlot && distance > kLowTargetNearest) change = "Form Leopard";
    // The bike's shots fly lowest of all: a small droid near by is met from its saddle.
    if (small && slot != player::kBikeSlot && distance < kRobotWithin) change = "Form Bike";
    // Wedged fast (backing out has not freed it twice running): a change stands it up anew.
    const bool wedged =
        (slot == player::kGroundSlot || slot == player::kBikeSlot) && wedgedCount_ >= 2;
    if (wedged) change = "Form Robot";
    if (change && tap(change, frame.index)) {
      wedgedCount_ = 0;
      lastChange_ = frame.time;
      nextPress_ = frame.index + kScreenPressFrames;
      liftAll(frame.index);
      const std::string into = change == std::string_view("Form Leopard") ? "the ground vehicle"
                               : change == std::string_view("Form Bike")  ? "the bike"
                                                                          : "the robot";
      decide(where + "change into " + into + ", the " + std::string(enemy->name()) + " is " +
             metres(distance) + " away");
      return;
    }
  }

  const Vector3 forward = form->transform().forward();
  // A shot lost for a moment (something crossing) is kept for half a second.
  // The robot's shots dip slowly from its shoulder: they pass over a car near by and come down
  // onto it from farther off, so a car is fought from a distance.
  const bool lowTarget = (enemy->tag() == "Enemy" || small) && slot == player::kRobotSlot;
  float nearest = kLowTargetNearest;
  if (small) {
    // Where its shots come down to the top of it.
    const platform::Transform* nozzle = form->transform().find("rocketnozzle");
    const Vector3 aim = nozzle ? nozzle->forward() : forward;
    const float slope = -aim.y / std::max(0.01f, glm::length(Vector2(aim.x, aim.z)));
    const float from = nozzle ? nozzle->position().y : at.y + 3;
    if (slope > 0.005f) nearest = std::max(nearest, (from - top + 0.05f) / slope);
  }
  const float lowRange = nearest + (kLowTargetRange - kLowTargetNearest);
  // The ground vehicle's shots fly level at the height of a car's roof: it fires from as far.
  // A droid asleep is found by its wake zone, which shots pass through: it is woken by coming
  // near, and fought once it stands up.
  const bool asleep = isWakeZone(*enemy);
  bool inRange =
      !asleep && distance < (lowTarget || slot == player::kGroundSlot || slot == player::kBikeSlot
                                 ? lowRange
                                 : kFireRange);
  const bool clear = inRange && clearShot(*form, *enemy);
  // A building or a tree between: no step aside clears that line; it is met along the streets.
  if (inRange && !clear && !streetOpen(*form, target)) inRange = false;
  bool shot = clear;
  if (clear)
    lastShot_ = frame.time;
  else if (inRange && frame.time - lastShot_ < 0.5f)
    shot = true;
  // In range but mostly blocked (a tree, a lamp, a corner): step aside for a clear line.
  const float dt = lastFrameTime_ >= 0 ? std::clamp(frame.time - lastFrameTime_, 0.0f, 0.1f) : 0;
  lastFrameTime_ = frame.time;
  if (!inRange)
    blockedFor_ = 0;
  else if (clear)
    blockedFor_ = std::max(0.0f, blockedFor_ - 4 * dt);
  else
    blockedFor_ += dt;
  if (blockedFor_ > kBlockedBeforeFlank && frame.time >= flankUntil_) {
    const Vector3 toward = glm::normalize(Vector3(target.x - at.x, 0, target.z - at.z));
    const Vector3 side(toward.z, 0, -toward.x);
    const float right = freeAhead(*form, side, 8), left = freeAhead(*form, -side, 8);
    flankSide_ = right >= left ? 1.0f : -1.0f;
    flankGoal_ = at + side * (flankSide_ * 6) + toward * 3.0f;
    flankUntil_ = frame.time + kFlankSeconds;
    blockedFor_ = 0;
  }
  // A step aside once begun is finished: a shot that clears for a moment as it turns away
  // would only be blocked again.
  const bool flanking = frame.time < flankUntil_ && glm::length(flat(flankGoal_) - flat(at)) > 1.0f;
  if (flanking) shot = false;
  Vector2 axes{0};
  std::string plan, planKey;
  if (shot) {
    const platform::Transform* nozzle = form->transform().find("rocketnozzle");
    const Vector3 from = nozzle ? nozzle->position() : at;
    const float err = turnTo(forward, target - from);
    axes.x = std::clamp(err / 25.0f, -1.0f, 1.0f);
    if (slot == player::kGroundSlot || slot == player::kBikeSlot) {
      // A vehicle turns only while it rolls: on when far off, back when too near.
      axes.y = std::abs(err) > kAimTolerance ? (distance < 14 ? -0.6f : 0.45f) : 0;
      if (distance < 14 && std::abs(err) > kAimTolerance) axes.x = -axes.x;
    } else {
      if (lowTarget)
        axes.y = distance < nearest ? -0.6f : (distance > lowRange - 8 ? 0.4f : 0);
      else
        axes.y = std::abs(err) < 15 && distance > 25 ? 0.4f : 0;
    }
    const bool aimed = std::abs(err) < kAimTolerance;
    holdFire(frame, aimed);
    if (aimed && frame.time >= nextRocket_ && tap("Rocket", frame.index)) {
      nextRocket_ = frame.time + kRocketInterval;
    }
    plan = "fire at the " + std::string(enemy->name()) + " " + metres(distance) + " away";
    planKey = "fire";
  } else {
    holdFire(frame, false);
    // Straight for it when no block stands between, else along the streets.
    Vector2 goal = flat(target);
    if (flanking) {
      goal = flat(flankGoal_);
      plan = "step to the " + std::string(flankSide_ > 0 ? "right" : "left") +
             " for a clear shot at the " + std::string(enemy->name());
      planKey = "flank";
    } else if (!streetOpen(*form, target)) {
      const std::vector<Vector2> way = streets_.way(flat(at), flat(target));
      for (size_t i = 1; i < way.size(); ++i) {
        if (glm::length(way[i] - flat(at)) > 7 || i + 1 == way.size()) {
          goal = way[i];
          break;
        }
      }
      plan = "head for the " + std::string(enemy->name()) + " " + metres(distance) +
             " away along the streets";
      planKey = "streets";
    } else {
      plan = "head for the " + std::string(enemy->name()) + " " + metres(distance) + " away";
      planKey = "direct";
    }
    const Vector3 toGoal{goal.x - at.x, 0, goal.y - at.z};
    float err = turnTo(forward, toGoal);
    // Something low ahead (a road block, a car): round it on the freer side.
    const float ahead = freeAhead(*form, forward, 9);
    if (ahead < 9) {
      const float left =
          freeAhead(*form, glm::angleAxis(glm::radians(-35.0f), Vector3(0, 1, 0)) * forward, 9);
      const float right =
          freeAhead(*form, glm::angleAxis(glm::radians(35.0f), Vector3(0, 1, 0)) * forward, 9);
      err += (right >= left ? 1.0f : -1.0f) * (9 - ahead) * 8;
    }
    axes.x = std::clamp(err / 30.0f, -1.0f, 1.0f);
    if (slot == player::kGroundSlot || slot == player::kBikeSlot)
      axes.y = std::abs(err) < 90 ? 1.0f : 0.5f;
    else
      axes.y = std::abs(err) < 40 ? 1.0f : 0.0f;
  }

  // Not moved for a while though it wants to: back off, turning the other way.
  if (frame.time < reverseUntil_) {
    axes = {reverseSteer_, -1};
    plan = "back out of a dead end";
    planKey = "reverse";
  } else if (std::abs(axes.y) > 0.3f) {
    if (glm::length(at - stuckFrom_) > 1.5f) {
      stuckFrom_ = at;
      stuckSince_ = frame.time;
    } else if (frame.time - stuckSince_ > 2.5f) {
      // Stuck again soon after the last time, and hardly moved since: wedged.
      wedgedCount_ = frame.time - reverseUntil_ < 3 && glm::length(at - reversedAt_) < 4
                         ? wedgedCount_ + 1
                         : 0;
      reversedAt_ = at;
      reverseUntil_ = frame.time + 1.5f;
      reverseSteer_ = axes.x >= 0 ? -1.0f : 1.0f;
      stuckSince_ = frame.time + 1.5f;
    }
  } else {
    stuckFrom_ = at;
    stuckSince_ = frame.time;
  }
  // The same plan against the same enemy in the same form is one decision, however near.
  char id[32];
  std::snprintf(id, sizeof id, "%u.%u", enemy->handleIndex(), enemy->handleGeneration());
  decide(planKey + id + form->name(), where + plan + " as the " + std::string(form->name()));
  steer(frame, joystickOf(slot), glm::length(axes) > 1 ? glm::normalize(axes) : axes);
}

GameObject* Autopilot::nearestEnemy(Vector3 from, float now) {
  std::erase_if(ignored_, [now](const Ignored& i) { return i.until <= now || !i.enemy; });
  std::erase_if(engaged_, [](const Engaged& e) { return !e.enemy; });
  GameObject* best = nullptr;
  float bestDistance = 0;
  for (std::string_view tag : kEnemyTags) {
    GameObject::findGameObjectsWithTag(tag, scratch_);
    for (GameObject* e : scratch_) {
      if (e->destroyed()) continue;
      if (std::any_of(ignored_.begin(), ignored_.end(),
                      [e](const Ignored& i) { return i.enemy.get() == e; }))
        continue;
      const float d = glm::length(flat(e->transform().position()) - flat(from));
      if (!best || d < bestDistance) {
        best = e;
        bestDistance = d;
      }
    }
  }
  // Every one left was given up on: better any of them than standing still under fire.
  if (!best && !ignored_.empty()) {
    ignored_.clear();
    return nearestEnemy(from, now);
  }
  return best;
}

bool Autopilot::clearShot(GameObject& form, GameObject& enemy) const {
  const platform::Transform* nozzle = form.transform().find("rocketnozzle");
  const Vector3 from = nozzle ? nozzle->position() : form.transform().position() + Vector3(0, 1, 0);
  const Vector3 to = enemy.transform().position() + Vector3(0, 1, 0);
  const Vector3 d = to - from;
  const float length = glm::length(d);
  if (!(length > 0.01f)) return true;
  std::vector<platform::RaycastHit> hits;
  platform::Physics::raycastAll(from, d / length, hits, length, kSightLayers,
                                platform::QueryTriggerInteraction::Ignore);
  for (const platform::RaycastHit& h : hits) {
    // A pole or a bench in the line takes a rocket at most; stepping aside among the street
    // furniture costs more than that, and often ends against the next piece of it.
    if (ownedBy(h.transform(), form) || isStreetFurniture(h.transform())) continue;
    return ownedBy(h.transform(), enemy);
  }
  return true;
}

float Autopilot::freeAhead(GameObject& form, Vector3 direction, float reach) const {
  direction.y = 0;
  if (!(glm::length(direction) > 0.01f)) return reach;
  direction = glm::normalize(direction);
  // Down the middle and past both sides of the widest form that drives: a lamp's pole or a
  // hydrant met by a corner stops it as surely as a wall met head on.
  const Vector3 side(direction.z, 0, -direction.x);
  const Vector3 middle = form.transform().position() + Vector3(0, 0.6f, 0);
  float free = reach;
  std::vector<platform::RaycastHit> hits;
  for (const float offset : {0.0f, -kHalfWidth, kHalfWidth}) {
    platform::Physics::raycastAll(middle + side * offset, direction, hits, reach, kSightLayers,
                                  platform::QueryTriggerInteraction::Ignore);
    for (const platform::RaycastHit& h : hits) {
      if (ownedBy(h.transform(), form)) continue;
      // An enemy in the way is what it came for.
      if (isEnemy(h.transform())) continue;
      free = std::min(free, h.distance);
      break;
    }
  }
  return free;
}

bool Autopilot::streetOpen(GameObject& form, Vector3 to) const {
  // Above road blocks and cars, below the lowest roofs: only buildings and trees answer.
  const Vector3 from = form.transform().position() + Vector3(0, 3, 0);
  Vector3 d = to + Vector3(0, 3, 0) - from;
  d.y = 0;
  const float length = glm::length(d);
  if (!(length > 0.01f)) return true;
  std::vector<platform::RaycastHit> hits;
  platform::Physics::raycastAll(from, d / length, hits, length, kSightLayers,
                                platform::QueryTriggerInteraction::Ignore);
  for (const platform::RaycastHit& h : hits)
    if (!ownedBy(h.transform(), form) && !isEnemy(h.transform())) return false;
  return true;
}

void Autopilot::steer(const Frame& frame, std::string_view joystick, Vector2 axes) {
  const Button* ring = button(joystick);
  if (stick_.down && (!ring || stick_.joystick != joystick)) {
    later(frame.index, touch(InputEvent::Kind::TouchUp, kStickFinger, stick_.at));
    stick_.down = false;
    return;  // down on the new one next frame
  }
  if (!ring) return;
  const Vector2 centre = ring->rect.center();
  if (!stick_.down) {
    const std::optional<Vector2> p = platform::UiSystem::pressPoint(joystick);
    if (!p) return;
    stick_ = {true, std::string(joystick), *p};
    later(frame.index, touch(InputEvent::Kind::TouchDown, kStickFinger, *p));
    return;
  }
  // The knob's full travel is a third of the ring's size.
  const float travel = ring->rect.width / 3;
  Vector2 to = centre + axes * travel;
  to = {std::round(to.x * 4) / 4, std::round(to.y * 4) / 4};  // quarter pixels, as recorded
  if (to == stick_.at) return;
  stick_.at = to;
  later(frame.index, touch(InputEvent::Kind::TouchMove, kStickFinger, to));
}

void Autopilot::holdFire(const Frame& frame, bool on) {
  if (on && fireFinger_ < 0) {
    const std::optional<Vector2> p = platform::UiSystem::pressPoint("Fire");
    if (!p) return;
    fireFinger_ = kFireFinger;
    later(frame.index, touch(InputEvent::Kind::TouchDown, kFireFinger, *p));
    fireAt_ = *p;
  } else if (!on && fireFinger_ >= 0) {
    later(frame.index, touch(InputEvent::Kind::TouchUp, kFireFinger, fireAt_));
    fireFinger_ = -1;
  }
}

}  // namespace app
