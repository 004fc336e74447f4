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
const Clip& playMusic();       // a 4-second loop in A minor at 120 beats a minute

}  // namespace content::sounds
