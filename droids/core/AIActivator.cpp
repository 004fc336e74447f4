#include "droids/core/AIActivator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr float kEveryFrame = 0.0001f;  // a repeat shorter than any frame: once a frame

int32_t cellIndex(float coordinate) {
  constexpr float kLimit = 1 << 30;  // far beyond any city; keeps the index an int
  return static_cast<int32_t>(
      std::clamp(std::floor(coordinate / AIActivator::kSleeperCell), -kLimit, kLimit));
}

int64_t cellKey(int32_t x, int32_t z) {
  return (static_cast<int64_t>(x) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(z));
}
}  // namespace

AIActivator::~AIActivator() { leaveSleepers(); }

bool AIActivator::IsDormant() const {
  platform::GameObject* body = targetCharacter.get();
  return body && body->transform().parent() == &transform();
}

void AIActivator::onEnable() {
  if (!firstEnabled_) {
    firstEnabled_ = true;
    if (platform::Transform* parent = transform().parent()) targetCharacter = &parent->gameObject();
    sphereCollider = getComponent<platform::SphereCollider>();
    if (platform::SphereCollider* zone = sphereCollider.get()) activeRadius = zone->radius();
  }
  platform::SphereCollider* zone = sphereCollider.get();
  if (!zone || !targetCharacter) return;
  if (IsDormant()) {
    joinSleepers();  // enabled again while asleep: the watch wakes it if the player is near
    return;
  }
  // The zone as it stands in the world: a scaled droid wakes at its scaled radius.
  platform::Physics::overlapSphere(zone->bounds().center, zone->scaledRadius(), overlaps_);
  const bool playerInside = std::any_of(
      overlaps_.begin(), overlaps_.end(),
      [](platform::Collider* volume) { return volume->gameObject().compareTag(kPlayerTag); });
  overlaps_.clear();
  if (!playerInside) Deactivate();
}

void AIActivator::onDisable() { leaveSleepers(); }

void AIActivator::Deactivate() {
  platform::GameObject* body = targetCharacter.get();
  if (!body || IsDormant()) return;
  transform().setParent(body->transform().parent(), true);
  body->transform().setParent(&transform(), true);
  body->setActive(false);
  if (platform::SphereCollider* zone = sphereCollider.get()) zone->setRadius(activeRadius);
  joinSleepers();
}

void AIActivator::Activate() {
  platform::GameObject* body = targetCharacter.get();
  if (!body || !IsDormant()) return;
  leaveSleepers();
  body->transform().setParent(transform().parent(), true);
  body->setActive(true);
  transform().setParent(&body->transform(), true);
  if (platform::SphereCollider* zone = sphereCollider.get()) {
    zone->setRadius(activeRadius * kAwakeRadiusScale);
    zone->setEnabled(true);
  }
}

void AIActivator::onTriggerEnter(platform::Collider& other) {
  if (other.gameObject().compareTag(kPlayerTag) && IsDormant()) Activate();
}

void AIActivator::onTriggerExit(platform::Collider& other) {
  if (other.gameObject().compareTag(kPlayerTag)) Deactivate();
}

void AIActivator::joinSleepers() {
  platform::SphereCollider* zone = sphereCollider.get();
  if (sleeping_ || !zone || !isActiveAndEnabled()) return;
  sleepCentre_ = zone->bounds().center;
  sleepRadius_ = zone->scaledRadius();
  zone->setEnabled(false);
  sleepCell_ = cellKey(cellIndex(sleepCentre_.x), cellIndex(sleepCentre_.z));
  sleeperCells_[sleepCell_].push_back(this);
  sleeping_ = true;
  ++sleeperCount_;
  sleeperReach_ = std::max(sleeperReach_, sleepRadius_);
  lookAgain_ = true;  // the new zone may lie within the clearance of the last look
  if (!watcher_ && platform::Scheduler::current()) {
    watcher_ = this;
    InvokeRepeating(&AIActivator::WatchSleepers, 0, kEveryFrame);
  }
}

void AIActivator::leaveSleepers() {
  if (!sleeping_) return;
  sleeping_ = false;
  --sleeperCount_;
  auto cell = sleeperCells_.find(sleepCell_);
  if (cell != sleeperCells_.end()) {
    std::vector<AIActivator*>& members = cell->second;
    auto it = std::find(members.begin(), members.end(), this);
    if (it != members.end()) {
      *it = members.back();
      members.pop_back();
    }
  }
  if (watcher_ != this) return;
  CancelInvoke();
  watcher_ = nullptr;
  if (sleeperCount_ == 0 || !platform::Scheduler::current()) return;
  // Another sleeper keeps the watch.
  for (auto& [key, members] : sleeperCells_) {
    if (members.empty()) continue;
    watcher_ = members.front();
    watcher_->InvokeRepeating(&AIActivator::WatchSleepers, 0, kEveryFrame);
    return;
  }
}

float AIActivator::gapToPlayer(const platform::Vector3& centre, float radius,
                               const platform::Bounds& player) {
  const platform::Vector3 nearest = glm::clamp(centre, player.min(), player.max());
  return platform::math::magnitude(nearest - centre) - radius;
}

bool AIActivator::playerStaysClear() {
  if (watched_.empty()) return false;  // no player yet: look for one every frame
  for (const WatchedVolume& watched : watched_) {
    platform::Collider* volume = watched.volume.get();
    if (!volume || !volume->isActiveAndEnabled()) return false;  // a form change, say
    const platform::Vector3 moved = volume->transform().position() - watched.anchor;
    if (platform::math::sqrMagnitude(moved) >= watched.clearance * watched.clearance) return false;
  }
  return true;
}

void AIActivator::WatchSleepers() {
  if (!lookAgain_ && ++looksSinceFull_ < kLookAroundEvery && playerStaysClear()) return;
  lookAgain_ = false;
  looksSinceFull_ = 0;
  watched_.clear();
  waking_.clear();
  platform::GameObject::findGameObjectsWithTag(kPlayerTag, players_);
  for (platform::GameObject* player : players_) {
    // As the zone's trigger would: every running volume of the tagged object on a layer that
    // meets the zone's.
    volumes_.clear();
    player->getComponents(volumes_);
    for (platform::Collider* volume : volumes_) {
      if (!volume->isActiveAndEnabled()) continue;
      const platform::Bounds hull = volume->bounds();
      const int layer = volume->gameObject().layer();
      // The cells within reach and a ring of cells more: a zone beyond them is a cell's width
      // clear of this volume's box.
      const float reach = sleeperReach_ + kSleeperCell;
      const int32_t x0 = cellIndex(hull.min().x - reach);
      const int32_t x1 = cellIndex(hull.max().x + reach);
      const int32_t z0 = cellIndex(hull.min().z - reach);
      const int32_t z1 = cellIndex(hull.max().z + reach);
      // How far the volume may move before a zone could touch it, whichever way it turns: all
      // of it lies within `extent` of its object's position.
      const platform::Vector3 anchor = volume->transform().position();
      const float extent =
          platform::math::magnitude(hull.center - anchor) + platform::math::magnitude(hull.extents);
      float clearance = kSleeperCell - 2 * extent;  // for the zones beyond the cells looked at
      for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t z = z0; z <= z1; ++z) {
          auto cell = sleeperCells_.find(cellKey(x, z));
          if (cell == sleeperCells_.end()) continue;
          for (AIActivator* sleeper : cell->second) {
            if (platform::Physics::getIgnoreLayerCollision(sleeper->gameObject().layer(), layer))
              continue;
            if (gapToPlayer(sleeper->sleepCentre_, sleeper->sleepRadius_, hull) <= 0) {
              waking_.push_back(sleeper);
              continue;
            }
            const float centres = platform::math::magnitude(sleeper->sleepCentre_ - anchor);
            clearance = std::min(clearance, centres - extent - sleeper->sleepRadius_);
          }
        }
      }
      watched_.push_back({volume, anchor, clearance});
    }
  }
  volumes_.clear();
  // Waking changes the cells: wake after the look. One may be listed twice (two volumes, two
  // players) or already be awake through another's wake.
  for (std::size_t i = 0; i < waking_.size(); ++i) {
    const auto seenBefore = waking_.begin() + static_cast<std::ptrdiff_t>(i);
    if (std::find(waking_.begin(), seenBefore, waking_[i]) == seenBefore) waking_[i]->Activate();
  }
  waking_.clear();
}
