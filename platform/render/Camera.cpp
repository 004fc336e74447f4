/*
 * Derives the view matrix from the object's position and rotation, feeds it through the projection
 * to reach screen pixels, and keeps the camera in the shared active list from enable to disable.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {

Camera::~Camera() { list_.remove(activeSlot_); }

Camera* Camera::main() {
  GameObject* object = GameObject::findWithTag("MainCamera");
  return object ? object->getComponent<Camera>() : nullptr;
}

Matrix4 Camera::worldToCameraMatrix() const {
  // The object's scale is left out, so scaling it does not stretch the view.
  const Matrix4 cameraToWorld = math::trs(transform().position(), transform().rotation(), vec::one);
  return glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix(float aspect) const {
  const float f = 1.0f / std::tan(0.5f * fieldOfView * math::kDeg2Rad);
  const float n = nearClipPlane, fa = farClipPlane;
  Matrix4 p(0.0f);
  p[0][0] = f / (aspect > 0 ? aspect : 1.0f);
  p[1][1] = f;
  // View z ahead is positive here; GL wants depth growing along -z, so z is negated on the way.
  p[2][2] = (fa + n) / (fa - n);
  // Puts view z into clip w for the perspective divide; the depth terms then map near to -1 and
  // far to +1.
  p[2][3] = 1.0f;
  p[3][2] = -2.0f * fa * n / (fa - n);
  return p;
}

Vector3 Camera::worldToScreenPoint(const Vector3& world, float width, float height) const {
  const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
  const Vector4 clip = projectionMatrix(width / height) * view;
  // Keeps the divide finite for a point level with the camera.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  return {(clip.x / w * 0.5f + 0.5f) * width, (clip.y / w * 0.5f + 0.5f) * height, view.z};
}

void Camera::onEnable() { list_.add(this, activeSlot_); }
void Camera::onDisable() { list_.remove(activeSlot_); }

}  // namespace platform
