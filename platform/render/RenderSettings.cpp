/*
 * Restores the scene-wide look; the numbers repeat the header's initial values, so change both
 * together.
 */
#include "platform/render/RenderSettings.h"

namespace platform {

void RenderSettings::reset() {
  skybox.reset();
  ambientSkyColor = {0.56f, 0.62f, 0.70f};
  ambientGroundColor = {0.30f, 0.28f, 0.25f};
  ambientIntensity = 1.0f;
  fog = true;
  fogColor = {0.78f, 0.84f, 0.88f};
  fogStartDistance = 120.0f;
  fogEndDistance = 600.0f;
}

}  // namespace platform
