#pragma once
// An authored motion: the pose of named parts of a model as a function of the state's
// normalised time (0 at the start of the motion, 1 at its end). Each track drives one part,
// found by name among the animator's descendants, from a keyframe table or a pose function, so
// content can write a transformation, a run cycle or a power-up as plain data or code.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct PartPose {
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1};
};

// Which parts of a pose a track writes; the others keep the pose underneath.
enum PoseChannel : uint8_t { kPosePosition = 1, kPoseRotation = 2, kPoseScale = 4, kPoseAll = 7 };

struct MotionKey {
  float time = 0;  // normalised, 0..1
  PartPose pose;
  // A key from a position and Euler angles in degrees.
  static MotionKey at(float time, const Vector3& position, const Vector3& eulerDegrees = vec::zero,
                      const Vector3& scale = vec::one);
};

class Motion {
 public:
  using PoseFunction = std::function<PartPose(float normalizedTime)>;

  struct Track {
    std::string part;  // a descendant's name; empty for the animator's own object
    uint8_t channels = kPoseAll;
    std::vector<MotionKey> keys;  // sorted by time
    PoseFunction function;        // used instead of keys when set
    // What a slerp between each key and the next needs from the two rotations alone, worked
    // out when the keys are added rather than in every sample.
    struct Segment {
      Quaternion to;    // the later rotation, negated when that is the shorter way
      float theta = 0;  // the angle between the two rotations (half the turn)
      float sinTheta = 0;
      bool nearlyEqual = false;  // too close for the sines: interpolated straight
    };
    std::vector<Segment> segments;  // one fewer than keys
  };

  Motion(std::string name, float lengthSeconds, bool loop);

  // Keys are sorted here; a table with one key holds that pose.
  Motion& addKeys(std::string part, uint8_t channels, std::vector<MotionKey> keys);
  Motion& addFunction(std::string part, uint8_t channels, PoseFunction function);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<Track>& tracks() const { return tracks_; }

  // The pose of one track at a normalised time already wrapped or clamped into 0..1; only
  // the channels the track writes are meaningful.
  static PartPose sample(const Track& track, float normalizedTime);
  // The same, written into the channels of `out` that the track drives (the others are kept).
  static void sampleInto(const Track& track, float normalizedTime, PartPose& out);

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<Track> tracks_;
};

}  // namespace platform
