#pragma once
// The fight's sounds, synthesised once per process like the rest of the game's clips.
#include "content/Sounds.h"

namespace content::sounds {

const Clip& explosion();     // filtered noise over a low thump, about 1.2 s
const Clip& rocketLaunch();  // a noise sweep, about 0.5 s
const Clip& gunShot();       // a short click for every round
const Clip& hit();           // a metallic knock where a round strikes

}  // namespace content::sounds
