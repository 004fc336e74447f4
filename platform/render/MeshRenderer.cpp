/*
 * Keeps the renderer listed while enabled and takes its world bounds from the mesh, or from the
 * base class when there is none.
 */
#include "platform/render/MeshRenderer.h"

namespace platform {

MeshRenderer::MeshRenderer(MeshPtr m, MaterialPtr material) : mesh(std::move(m)) {
  if (material) setSharedMaterial(std::move(material));
}

MeshRenderer::~MeshRenderer() { list_.remove(activeSlot_); }

Bounds MeshRenderer::bounds() const {
  return mesh ? worldBoundsOf(mesh->bounds()) : Renderer::bounds();
}

void MeshRenderer::onEnable() { list_.add(this, activeSlot_); }
void MeshRenderer::onDisable() { list_.remove(activeSlot_); }

}  // namespace platform
