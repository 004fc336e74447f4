#pragma once
// The robots of the robot selection: a low-poly combat robot of about 4 m, assembled from named
// parts (pelvis, torso, head, visor, arms, legs), in one of the three colour sets (0 red,
// 1 green, 2 yellow) with dark-grey joints and a cyan visor, standing on a turntable.
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace content::frontend {

// The colour set of a robot.
platform::Color robotColor(int colorSet);

// A robot standing at `position` (its feet), facing `yawDegrees` (0 faces −Z, towards a camera
// looking along +Z); returns its root, named "robot<colorSet>".
platform::GameObject* showcaseRobot(platform::Scene& scene, int colorSet,
                                    const platform::Vector3& position, float yawDegrees);

}  // namespace content::frontend
