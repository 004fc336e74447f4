/*
 * Builds keyframe and function tracks and evaluates one track at a given normalised time. Adding
 * keys sorts them and works out, for each pair of neighbours, the rotation data that sampling
 * later reads by the same index, so keys and segments must stay in step. Sampling either calls the
 * track's function or finds the two keys around the time and blends the channels selected by the
 * track's mask.
 */
#include "platform/anim/Motion.h"

#include <algorithm>
#include <cmath>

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

// A length that is zero, negative or NaN becomes 1 second, so length() is always positive.
Motion::Motion(std::string name, float lengthSeconds, bool loop)
    : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 1.0f), loop_(loop) {}

Motion& Motion::addKeys(std::string part, uint8_t channels, std::vector<MotionKey> keys) {
  // A stable sort keeps keys of equal time in the order given. With keys at 0, 0.5, 0.5 and 1,
  // sampling at 0.5 starts from the second of the pair, which makes a jump.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const MotionKey& a, const MotionKey& b) { return a.time < b.time; });
  Track track;
  track.part = std::move(part);
  track.channels = channels;
  track.keys = std::move(keys);
  const auto& k = track.keys;
  for (size_t i = 1; i < k.size(); ++i) {
    const Quaternion& a = k[i - 1].pose.rotation;
    Track::Segment segment;
    segment.to = k[i].pose.rotation;
    float cosTheta = glm::dot(a, segment.to);
    // q and -q are the same rotation; flipping the later one when the dot product is negative
    // takes the shorter arc. A dot of -0.8 becomes 0.8.
    if (cosTheta < 0) {
      segment.to = -segment.to;
      cosTheta = -cosTheta;
    }
    segment.nearlyEqual = cosTheta > 1.0f - 1e-6f;
    // Nearly equal rotations leave both fields at 0. Sampling divides by sinTheta, so it has to
    // test nearlyEqual first.
    if (!segment.nearlyEqual) {
      segment.theta = std::acos(cosTheta);
      segment.sinTheta = std::sin(segment.theta);
    }
    track.segments.push_back(segment);
  }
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
  PartPose pose;
  sampleInto(track, t, pose);
  return pose;
}

void Motion::sampleInto(const Track& track, float t, PartPose& out) {
  const uint8_t ch = track.channels;
  if (track.function) {
    const PartPose pose = track.function(t);
    if (ch & kPosePosition) out.position = pose.position;
    if (ch & kPoseRotation) out.rotation = pose.rotation;
    if (ch & kPoseScale) out.scale = pose.scale;
    return;
  }
  const auto& keys = track.keys;
  if (keys.empty()) return;
  // Outside the key range the nearest end key holds. This also covers a table with one key, so the
  // search below has at least two keys and a time strictly between the first and the last.
  const MotionKey* held = nullptr;
  if (!(t > keys.front().time))
    held = &keys.front();  // a NaN time too
  else if (t >= keys.back().time)
    held = &keys.back();
  if (held) {
    if (ch & kPosePosition) out.position = held->pose.position;
    if (ch & kPoseRotation) out.rotation = held->pose.rotation;
    if (ch & kPoseScale) out.scale = held->pose.scale;
    return;
  }
  // The first key after t: a short table is read in order, a long one searched.
  size_t next = 1;
  // The scan needs no bounds check because the last key is later than t. With keys at 0, 0.5 and
  // 1, t = 0.75 gives next = 2 and f = 0.5.
  if (keys.size() <= 8) {
    while (keys[next].time <= t) ++next;
  } else {
    next = static_cast<size_t>(
        std::upper_bound(keys.begin(), keys.end(), t,
                         [](float v, const MotionKey& k) { return v < k.time; }) -
        keys.begin());
  }
  const MotionKey& b = keys[next];
  const MotionKey& a = keys[next - 1];
  const float span = b.time - a.time;
  const float f = span > 0 ? (t - a.time) / span : 1.0f;
  if (ch & kPosePosition) out.position = a.pose.position + (b.pose.position - a.pose.position) * f;
  if ((ch & kPoseRotation) && a.pose.rotation == b.pose.rotation) {
    out.rotation = a.pose.rotation;
  } else if (ch & kPoseRotation) {
    // The same steps as math::slerp, less what the segment already holds.
    const Track::Segment& s = track.segments[next - 1];
    const Quaternion& q = a.pose.rotation;
    Quaternion r;
    if (s.nearlyEqual) {
      r = Quaternion(q.w + (s.to.w - q.w) * f, q.x + (s.to.x - q.x) * f, q.y + (s.to.y - q.y) * f,
                     q.z + (s.to.z - q.z) * f);
    } else {
      r = (std::sin((1.0f - f) * s.theta) * q + std::sin(f * s.theta) * s.to) / s.sinTheta;
    }
    out.rotation = glm::normalize(r);
  }
  if (ch & kPoseScale) out.scale = a.pose.scale + (b.pose.scale - a.pose.scale) * f;
}

}  // namespace platform
