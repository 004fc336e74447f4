#pragma once
// Pictures of the front-end screens, generated once per process and shared: the screens'
// backdrop, the main menu's flickering emblem frames, the padlock of locked buttons and the
// play mark of video buttons.
#include <vector>

#include "platform/ui/Sprite.h"

namespace content::frontend {

// A dark blue-grey gradient with a faint grid, stretched over a whole screen.
const platform::SpritePtr& backdrop();
// Frames of the menu's emblem: the robot's head in cyan light, each frame with its own glow,
// scan lines and a small glitch offset, so that showing them at random reads as a flicker.
const std::vector<platform::SpritePtr>& menuPictures();
// A white padlock on transparent ground (tinted by its image).
const platform::SpritePtr& padlock();
// A white play triangle in a ring (tinted by its image).
const platform::SpritePtr& videoMark();

}  // namespace content::frontend
