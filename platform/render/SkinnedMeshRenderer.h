#pragma once
// The renderer of a model whose look is swapped by material lists (the robot forms). Its parts
// move as child objects, so the mesh is drawn rigidly under this object; it is listed apart from
// plain mesh renderers because the game asks for the two kinds separately.
#include <memory>
#include <vector>

#include "platform/render/ActiveList.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;
  explicit SkinnedMeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials = {});
  ~SkinnedMeshRenderer() override;

  MeshPtr mesh;

  Bounds bounds() const override;
  static const std::vector<SkinnedMeshRenderer*>& active() { return list_.items(); }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class ActiveList<SkinnedMeshRenderer>;
  static inline ActiveList<SkinnedMeshRenderer> list_;
  int32_t activeSlot_ = -1;
};

}  // namespace platform
