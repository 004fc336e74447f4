#pragma once
// The sun's shadow map: one depth texture covering a fixed-size area around a focus ahead of the
// main camera. Opaque meshes are drawn into it from the sun, instanced by mesh like the main
// pass; the mesh program then compares against it with a few filtered taps. Made for phones:
// a 16-bit depth texture with hardware comparison, no extensions.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "app/render/FrameView.h"
#include "app/render/GlProgram.h"
#include "app/render/MeshCache.h"

namespace app {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool initialize();

  // Works out this frame's light box into view.shadow, and forgets the last frame's casters.
  // Shadows stay off without a sunlit directional light, when switched off, or when the map
  // cannot be made. `distance`: metres ahead of the camera that shadows reach.
  void begin(FrameView& view, bool enabled, int size, float distance);

  // One caster: a range of `mesh`'s indices under the world matrix `m`.
  void add(GpuMesh* mesh, uint32_t indexStart, uint32_t indexCount, bool mirrored,
           const platform::Matrix4& m);

  // Draws the casters into the map; leaves the framebuffer and viewport for the caller to set.
  void draw(gl::DrawCounter& counter);

  GLuint texture() const { return texture_; }
  int casters() const { return static_cast<int>(items_.size()); }

 private:
  struct Instance {  // rows of the caster's world matrix: attributes 3 to 5, as in the mesh pass
    float row[3][4];
  };
  struct Item {
    GpuMesh* mesh;
    uint32_t meshId, indexStart, indexCount;
    bool mirrored;
    uint32_t instance;
  };

  bool allocate(int size);
  void release();

  GLuint program_ = 0;
  GLint lightViewProjection_ = -1;
  GLuint texture_ = 0, framebuffer_ = 0;
  int size_ = 0;
  bool failed_ = false;             // the map could not be made at this size: shadows stay off
  platform::Matrix4 matrix_{1.0f};  // this frame's world → map clip space
  bool active_ = false;             // shadows are on this frame

  std::vector<Instance> instances_, sorted_;
  std::vector<Item> items_;
  gl::StreamBuffer instanceBuffer_;
};

}  // namespace app
