/*
 * Takes its bounds from the mesh, or a point at the object without one, and is listed as active
 * between onEnable() and onDisable().
 */
#include "platform/render/SkinnedMeshRenderer.h"

namespace platform {

SkinnedMeshRenderer::SkinnedMeshRenderer(MeshPtr m, std::vector<MaterialPtr> materials)
    : mesh(std::move(m)) {
  setSharedMaterials(std::move(materials));
}

// The list holds raw pointers, so this one must leave before it dies.
SkinnedMeshRenderer::~SkinnedMeshRenderer() { list_.remove(activeSlot_); }

Bounds SkinnedMeshRenderer::bounds() const {
  return mesh ? worldBoundsOf(mesh->bounds()) : Renderer::bounds();
}

void SkinnedMeshRenderer::onEnable() { list_.add(this, activeSlot_); }
void SkinnedMeshRenderer::onDisable() { list_.remove(activeSlot_); }

}  // namespace platform
