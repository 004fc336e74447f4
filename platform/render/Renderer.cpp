/*
 * Keeps material slots and a parallel list of flags telling which slots hold this renderer's own
 * clone. Both lists must change together, and putting in a shared material clears its flag, so the
 * next material() call clones again.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Transform.h"

namespace platform {

void Renderer::setSharedMaterials(std::vector<MaterialPtr> list) {
  materials_ = std::move(list);
  private_.assign(materials_.size(), false);
}

MaterialPtr Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::setSharedMaterial(MaterialPtr material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    private_.push_back(false);
    return;
  }
  materials_.front() = std::move(material);
  private_.front() = false;
}

MaterialPtr Renderer::makePrivate(size_t slot) {
  // An empty slot is never cloned or flagged; a flagged one is returned as it is, so earlier edits
  // survive.
  if (!private_[slot] && materials_[slot]) {
    materials_[slot] = materials_[slot]->clone();
    private_[slot] = true;
  }
  return materials_[slot];
}

MaterialPtr Renderer::material() {
  if (materials_.empty()) return nullptr;
  return makePrivate(0);
}

const std::vector<MaterialPtr>& Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) makePrivate(i);
  return materials_;
}

bool Renderer::hasPrivateMaterial(int slot) const {
  return slot >= 0 && static_cast<size_t>(slot) < private_.size() &&
         private_[static_cast<size_t>(slot)];
}

Bounds Renderer::bounds() const { return {transform().position(), Vector3(0)}; }

Bounds Renderer::worldBoundsOf(const Bounds& local) const {
  const Matrix4 m = transform().localToWorldMatrix();
  // The world box of a transformed box: centre moves, extents add up per axis by |rotation|.
  const Vector3 center(m * Vector4(local.center, 1));
  Vector3 extents(0);
  for (int axis = 0; axis < 3; ++axis) {
    // Each matrix column is a local axis in world space. Extents (2, 1, 1) turned 90 degrees about
    // Y become (1, 1, 2).
    extents += glm::abs(Vector3(m[axis])) * local.extents[axis];
  }
  return {center, extents};
}

}  // namespace platform
