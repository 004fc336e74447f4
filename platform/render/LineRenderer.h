#pragma once
// A polyline drawn as a camera-facing ribbon; width and colour blend from the first point to the
// last. Points are in world space, or in this object's space when useWorldSpace is false.
#include <vector>

#include "platform/render/ActiveList.h"
#include "platform/render/Renderer.h"

namespace platform {

class LineRenderer : public Renderer {
 public:
  ~LineRenderer() override;

  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();

  int positionCount() const { return static_cast<int>(points_.size()); }
  void setPositionCount(int count);                   // new points start at the origin
  void setPosition(int index, const Vector3& point);  // out-of-range indices are ignored
  Vector3 getPosition(int index) const;
  void setPositions(const std::vector<Vector3>& points);
  Vector3 worldPosition(int index) const;  // the point in world space

  Bounds bounds() const override;
  static const std::vector<LineRenderer*>& active() { return list_.items(); }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class ActiveList<LineRenderer>;
  static inline ActiveList<LineRenderer> list_;
  int32_t activeSlot_ = -1;
  std::vector<Vector3> points_;
};

}  // namespace platform
