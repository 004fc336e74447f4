/*
 * Turns each design's folded poses and leg list into a two-state animator. The folded and unfolded
 * motions key the same channels of each unfolding part, so a change of state carries the part
 * between its stowed pose and its built one. The legs' swing is keyed in the unfolded motion
 * alone. The controllers for all kinds are built together on the first request and kept for the
 * life of the program.
 */
#include "content/droids/DroidAnimation.h"

#include <array>

#include "platform/anim/Motion.h"

namespace content::droids {
namespace {

using platform::AnimatorController;
using platform::Motion;
using platform::MotionKey;
using platform::Vector3;
using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

constexpr float kStride = 28;  // degrees a walker's leg swings either way (straight at rest)

const PartDesign* findPart(const KindDesign& k, const char* name) {
  for (const PartDesign& p : k.parts)
    if (std::string_view(p.name) == name) return &p;
  return nullptr;
}

uint8_t channels(const Unfold& u) {
  return static_cast<uint8_t>((u.position ? platform::kPosePosition : 0) |
                              (u.rotation ? platform::kPoseRotation : 0));
}

std::shared_ptr<const AnimatorController> build(Kind which) {
  const KindDesign& k = kind(which);
  auto folded = std::make_shared<Motion>("folded", 1, true);
  auto unfolded = std::make_shared<Motion>("unfolded", 1, true);
  for (const Unfold& u : k.unfold) {
    const PartDesign* part = findPart(k, u.part);
    // A name that matches no part is passed over silently, so a part renamed in the design alone
    // stops folding.
    if (!part) continue;
    folded->addKeys(u.part, channels(u), {MotionKey::at(0, u.foldedAt, u.foldedEuler)});
    // The open pose is the part's own place with no rotation: the hover droid's pod_L goes from x
    // -0.45 and a roll of -70 to x -0.85 and 0.
    unfolded->addKeys(u.part, channels(u), {MotionKey::at(0, part->at, Vector3(0))});
  }
  for (std::size_t i = 0; i < k.swingingLegs.size(); ++i) {
    // Neighbouring legs swing opposite ways: a quarter through, leg_L is at 28 degrees and leg_R
    // at -28. The key at 1 repeats the one at 0, so the loop has no jump.
    const float sign = i % 2 == 0 ? 1.0f : -1.0f;
    unfolded->addKeys(
        k.swingingLegs[i], platform::kPoseRotation,
        {MotionKey::at(0, {}, {0, 0, 0}), MotionKey::at(0.25f, {}, {kStride * sign, 0, 0}),
         MotionKey::at(0.5f, {}, {0, 0, 0}), MotionKey::at(0.75f, {}, {-kStride * sign, 0, 0}),
         MotionKey::at(1, {}, {0, 0, 0})});
  }

  auto c = std::make_shared<AnimatorController>();
  c->addParameter("active", Type::Bool);
  for (const char* name : {"horizontal", "vertical", "turn", "damageDirX", "damageDirY"})
    c->addParameter(name, Type::Float);
  for (const char* name : {"land", "damage", "fire"}) c->addParameter(name, Type::Trigger);
  const int off = c->addState("Inactive", folded);
  const int on = c->addState("Active", unfolded);
  // A walker's stride keeps pace with its speed: "vertical" is its forward speed, scaled.
  if (!k.swingingLegs.empty()) c->setStateSpeed(on, 1.5f, "vertical");
  c->addTransition(off, on).when("active", Mode::If).duration(kPowerUpSeconds);
  c->addTransition(on, off).when("active", Mode::IfNot).duration(kPowerUpSeconds);
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> droidAnimation(Kind k) {
  static const std::array<std::shared_ptr<const AnimatorController>, KindCount> made = [] {
    std::array<std::shared_ptr<const AnimatorController>, KindCount> out;
    for (int i = 0; i < KindCount; ++i) out[static_cast<std::size_t>(i)] = build(Kind(i));
    return out;
  }();
  return made[static_cast<std::size_t>(k)];
}

}  // namespace content::droids
