/*
 * Sets the angle afresh from the clock, accumulating nothing: at speed 2, 30 s in, it is 60
 * degrees.
 */
#include "player/skyboxrotation.h"

#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace player {

void skyboxrotation::update() {
  if (platform::RenderSettings::skybox)
    platform::RenderSettings::skybox->setFloat("_Rotation",
                                               static_cast<float>(platform::Time::time) * speed);
}

}  // namespace player
