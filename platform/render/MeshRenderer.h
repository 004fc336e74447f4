#pragma once
// A mesh drawn with one material per sub-mesh (the last material serves any sub-mesh beyond the
// list). While enabled on an active object it is in MeshRenderer::active(), which the renderer
// walks every frame.
#include <memory>
#include <vector>

#include "platform/render/ActiveList.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MeshPtr mesh, MaterialPtr material = nullptr);
  ~MeshRenderer() override;

  MeshPtr mesh;

  Bounds bounds() const override;
  static const std::vector<MeshRenderer*>& active() { return list_.items(); }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class ActiveList<MeshRenderer>;
  static inline ActiveList<MeshRenderer> list_;
  int32_t activeSlot_ = -1;
};

}  // namespace platform
