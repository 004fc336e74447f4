#pragma once
// Sounds synthesised as PCM clips when a scene is prepared. Each is made once per process and
// shared; all are mono at a modest rate to stay small.
#include <memory>

namespace platform {
class AudioClip;
}

namespace content::sounds {

using Clip = std::shared_ptr<const platform::AudioClip>;

const Clip& click();           // a short bright blip for every button
const Clip& transformation();  // a metallic sweep, about 1.2 s
const Clip& footsteps();       // the robot's walk, a 0.8 s loop of two steps
const Clip& menuMusic();       // the front-end screens' 8-second loop (content/Music.h)
const Clip& playMusic();       // the city's 8-second loop

// How loud the music sources play: the loops stay well below the effects, which play at 1.
inline constexpr float kMusicVolume = 0.5f;

}  // namespace content::sounds
