/*
 * Stores the line's points and converts them to world space on request, which is also how the
 * bounds are built.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace platform {

LineRenderer::~LineRenderer() { list_.remove(activeSlot_); }

void LineRenderer::setPositionCount(int count) {
  // A negative count empties the line.
  points_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::setPosition(int index, const Vector3& point) {
  if (index >= 0 && index < positionCount()) points_[static_cast<size_t>(index)] = point;
}

Vector3 LineRenderer::getPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)] : vec::zero;
}

void LineRenderer::setPositions(const std::vector<Vector3>& points) { points_ = points; }

Vector3 LineRenderer::worldPosition(int index) const {
  const Vector3 p = getPosition(index);
  return useWorldSpace ? p : transform().transformPoint(p);
}

Bounds LineRenderer::bounds() const {
  if (points_.empty()) return Renderer::bounds();
  // Starts from the first point, because a default box would pull the origin into the bounds.
  Bounds b{worldPosition(0), Vector3(0)};
  for (int i = 1; i < positionCount(); ++i) b.encapsulate(worldPosition(i));
  // Half the greater width pads every axis, since the ribbon may face any way: width 0.2 adds 0.1
  // to each extent.
  b.extents += Vector3(std::max(startWidth, endWidth) * 0.5f);
  return b;
}

void LineRenderer::onEnable() { list_.add(this, activeSlot_); }
void LineRenderer::onDisable() { list_.remove(activeSlot_); }

}  // namespace platform
