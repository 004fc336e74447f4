#pragma once
// Scene-wide look: the sky material, the hemisphere ambient and the horizon fog. Content sets
// them when it builds a scene; game code turns the sky through skybox's "_Rotation".
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace platform {

class RenderSettings {
 public:
  static inline std::shared_ptr<Material> skybox;  // none: the camera's clear colour shows
  static inline Color ambientSkyColor{0.56f, 0.62f, 0.70f};
  static inline Color ambientGroundColor{0.30f, 0.28f, 0.25f};
  static inline float ambientIntensity = 1.0f;
  static inline bool fog = true;
  static inline Color fogColor{0.78f, 0.84f, 0.88f};  // the sky's horizon colour
  static inline float fogStartDistance = 120.0f;      // linear fog, metres from the camera
  static inline float fogEndDistance = 600.0f;

  static void reset();  // back to the defaults above, no sky
};

}  // namespace platform
