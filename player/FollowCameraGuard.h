#pragma once
// Keeps the follow camera on the near side of the city's walls. After each follow step, when a
// building, a tree or another solid of `blockingLayers` stands between the followed form and
// the camera, the camera comes in along the same line to just short of it, at the same height,
// and looks at the form again; once the line is clear it eases back out. Only the horizontal
// offset changes, so the follow step, which works from its own yaw and the camera's height, is
// not disturbed by it. Thin street furniture is looked through: a lamp post passing would only
// make the view jump.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

namespace platform {
class Transform;
}  // namespace platform

namespace player {

class FollowCameraGuard : public platform::Component {
 public:
  uint32_t blockingLayers = 1;  // layer mask of what the camera may not see through
  float margin = 0.6f;          // kept between the camera and what blocks it, metres
  float easeOut = 2;            // per second: the share of the way back out taken each second
  std::string lookedThrough;    // objects of this name never block (the street furniture)

  // Called by the follow step with the form it follows; the camera stands where the step put it.
  void keepInView(const platform::Transform& followed, float dt);

  float reach() const { return reach_; }  // the share of the follow distance now used, 0 to 1

 private:
  float reach_ = 1;
  std::vector<platform::RaycastHit> hits_;
};

}  // namespace player
