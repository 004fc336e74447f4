#pragma once
// A light: directional (the sun, shining along the object's forward axis) or a point light with
// a range. Muzzle flashes and lasers drive intensity and colour every frame.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/ActiveList.h"

namespace platform {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  Light() = default;
  explicit Light(LightType t) : type(t) {}
  ~Light() override;

  LightType type = LightType::Point;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;  // point lights: no light beyond this distance

  static const std::vector<Light*>& active() { return list_.items(); }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class ActiveList<Light>;
  static inline ActiveList<Light> list_;
  int32_t activeSlot_ = -1;
};

}  // namespace platform
