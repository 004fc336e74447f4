#pragma once
// A view of the scene. The main camera is the one on the active object tagged "MainCamera". The
// view looks along the object's forward axis (+Z) with +Y up, in the engine's left-handed frame;
// projectionMatrix() turns that into OpenGL's clip space (which looks down -Z).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/ActiveList.h"

namespace platform {

enum class CameraClear { Skybox, SolidColor, DepthOnly };

class Camera : public Component {
 public:
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;  // cameras draw in ascending depth

  static Camera* main();  // on the object tagged "MainCamera", or none
  static const std::vector<Camera*>& active() { return list_.items(); }

  Matrix4 worldToCameraMatrix() const;           // world → view (left-handed, +Z ahead)
  Matrix4 projectionMatrix(float aspect) const;  // view → GL clip space
  // Screen pixels from the bottom left, z = distance ahead of the camera (negative: behind).
  Vector3 worldToScreenPoint(const Vector3& world, float width, float height) const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class ActiveList<Camera>;
  static inline ActiveList<Camera> list_;
  int32_t activeSlot_ = -1;
};

}  // namespace platform
