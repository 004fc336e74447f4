#pragma once
// The three robots' colour sets (0 red, 1 green, 2 yellow), each with dark-grey joints and a cyan
// visor. The robot selection's showcase and the city's forms both paint from here, so the robot
// a player picks is the robot they play.
#include "platform/core/Math.h"

namespace content::player {

inline constexpr platform::Color kRobotPaint[] = {
    {0.80f, 0.14f, 0.12f, 1}, {0.18f, 0.66f, 0.28f, 1}, {0.93f, 0.76f, 0.12f, 1}};
inline constexpr platform::Color kRobotJoints{0.20f, 0.21f, 0.23f, 1};
inline constexpr platform::Color kRobotVisor{0.30f, 0.95f, 1.0f, 1};

// The paint of a set; an unknown set wears the first.
inline platform::Color robotPaint(int colorSet) {
  return colorSet >= 0 && colorSet < 3 ? kRobotPaint[colorSet] : kRobotPaint[0];
}

// How strongly the player's forms catch the rim light that sets them off the road and shadows.
inline constexpr float kRobotRimLight = 0.9f;

}  // namespace content::player
