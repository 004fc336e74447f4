#include "platform/anim/Motion.h"

#include <algorithm>

namespace platform {

MotionKey MotionKey::at(float time, const Vector3& position, const Vector3& eulerDegrees,
                        const Vector3& scale) {
  MotionKey key;
  key.time = time;
  key.pose.position = position;
  key.pose.rotation = math::euler(eulerDegrees);
  key.pose.scale = scale;
  return key;
}

Motion::Motion(std::string name, float lengthSeconds, bool loop)
    : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 1.0f), loop_(loop) {}

Motion& Motion::addKeys(std::string part, uint8_t channels, std::vector<MotionKey> keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const MotionKey& a, const MotionKey& b) { return a.time < b.time; });
  Track track;
  track.part = std::move(part);
  track.channels = channels;
  track.keys = std::move(keys);
  tracks_.push_back(std::move(track));
  return *this;
}

Motion& Motion::addFunction(std::string part, uint8_t channels, PoseFunction function) {
  Track track;
  track.part = std::move(part);
  track.channels = channels;
  track.function = std::move(function);
  tracks_.push_back(std::move(track));
  return *this;
}

PartPose Motion::sample(const Track& track, float t) {
  if (track.function) return track.function(t);
  const auto& keys = track.keys;
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().pose;
  if (t >= keys.back().time) return keys.back().pose;
  auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                [](float v, const MotionKey& k) { return v < k.time; });
  const MotionKey& b = *after;
  const MotionKey& a = *(after - 1);
  const float span = b.time - a.time;
  const float f = span > 0 ? (t - a.time) / span : 1.0f;
  // Only the channels the track writes are worked out.
  PartPose pose;
  if (track.channels & kPosePosition)
    pose.position = a.pose.position + (b.pose.position - a.pose.position) * f;
  if (track.channels & kPoseRotation)
    pose.rotation = a.pose.rotation == b.pose.rotation
                        ? a.pose.rotation
                        : math::slerp(a.pose.rotation, b.pose.rotation, f);
  if (track.channels & kPoseScale) pose.scale = a.pose.scale + (b.pose.scale - a.pose.scale) * f;
  return pose;
}

}  // namespace platform
