#pragma once
// The 3D pass: every enabled mesh renderer on an active object that the camera can see, grouped
// by mesh, sub-mesh and blend state into instanced draws. Material parameters travel per
// instance, so a city of fifty materials still takes one draw per mesh shape. Blended objects
// (glass, fading wrecks, additive meshes) follow, far to near. The same walk hands the opaque
// meshes that can shade the view to the shadow map.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "app/render/FrameView.h"
#include "app/render/GlProgram.h"
#include "app/render/MeshCache.h"
#include "app/render/ShadowMap.h"

namespace platform {
class Renderer;
class Material;
}  // namespace platform

namespace app {

class SceneDraw {
 public:
  bool initialize();
  ~SceneDraw();

  // In this order: gather() (after shadows().begin(), before any framebuffer is bound) walks the
  // renderers and uploads the frame's instances; shadows().draw() fills the shadow map; then
  // into the view's framebuffer the opaque meshes, the sky where they left the far plane open,
  // then the blended meshes far to near.
  void gather(const FrameView& view, gl::DrawCounter& counter, int64_t frame);
  void drawOpaque(const FrameView& view, gl::DrawCounter& counter);
  void drawSky(const FrameView& view, gl::DrawCounter& counter);
  void drawBlended(const FrameView& view, gl::DrawCounter& counter);

  ShadowMap& shadows() { return shadows_; }
  int visible() const { return visible_; }
  int culled() const { return culled_; }

 private:
  struct Instance {  // matches the instance attributes of the mesh program
    float row[3][4];
    float color[4];
    float damage[4];
    float emission[4];  // rgb, burn level
    float extra[4];     // visibility, unlit, rim light
  };
  struct Item {
    uint64_t key;  // mesh, sub-mesh, blend and winding: items with equal keys share a draw
    float depth;   // distance along the view, for the blended pass
    uint32_t instance;
    GpuMesh* mesh;
    uint32_t indexStart, indexCount;
  };
  enum Blend : uint8_t { kOpaque = 0, kAlpha = 1, kAdditive = 2 };

  void collect(const FrameView& view, platform::Renderer& renderer,
               const std::shared_ptr<platform::Mesh>& mesh, int64_t frame);
  void drawRuns(std::vector<Item>& items, bool blended, gl::DrawCounter& counter);
  void setUniforms(const FrameView& view);

  GLuint meshProgram_ = 0;
  GLuint skyProgram_ = 0;
  GLuint emptyArray_ = 0;  // the sky's triangle comes from gl_VertexID
  struct {
    GLint viewProjection, cameraPosition, sunDirection, sunColor, ambientSky, ambientGround,
        pointCount, pointPosition, pointColor, fogColor, fog, shadowMatrix, shadowMap, shadowFocus,
        shadowParams, shadowNormalOffset;
  } mesh_{};
  struct {
    GLint inverseViewProjection, skyColor, horizonColor, groundColor, sunColor, sunDirection,
        sunSize, cloudColor, cloudCover, rotation;
  } sky_{};

  MeshCache meshes_;
  ShadowMap shadows_;
  std::vector<Instance> instances_;
  std::vector<Instance> sorted_;
  std::vector<Item> opaque_;
  std::vector<Item> blended_;
  gl::StreamBuffer instanceBuffer_;
  int visible_ = 0;
  int culled_ = 0;
};

}  // namespace app
