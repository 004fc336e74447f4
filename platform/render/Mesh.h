#pragma once
// Geometry that the renderer uploads: flat arrays of vertex attributes and a triangle index list,
// split into sub-meshes (one per material slot). Front faces wind clockwise seen from outside, in
// the engine's left-handed coordinates; the builders make flat-shaded faces (every face has its
// own vertices), which gives the low-poly look.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Mesh {
 public:
  struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
  };

  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;       // multiplied with the material colour; empty means white
  std::vector<uint32_t> indices;   // three per triangle
  std::vector<SubMesh> subMeshes;  // empty means one sub-mesh covering every index

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh subMesh(int index) const;

  const Bounds& bounds() const { return bounds_; }
  void recalculateBounds();
  // Call after editing the arrays so that the renderer uploads them again.
  void markChanged() {
    ++version_;
    recalculateBounds();
  }
  uint32_t version() const { return version_; }

  // Appends one flat triangle / quad (clockwise seen from the side its normal points to).
  void addTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
  void addQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);

  // Shapes, centred on the origin unless said otherwise. Sizes are full sizes in metres.
  static std::shared_ptr<Mesh> box(const Vector3& size = vec::one);
  static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 12, int rings = 8);
  // Along Y, from -height/2 to +height/2.
  static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1, int segments = 12);
  static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2, int segments = 12,
                                       int capRings = 3);
  // Base on y = -height/2, tip at +height/2.
  static std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1, int segments = 12);
  // A ramp: full height at the back (z = -size.z/2), falling to zero at the front.
  static std::shared_ptr<Mesh> wedge(const Vector3& size = vec::one);
  // Facing up, in the XZ plane.
  static std::shared_ptr<Mesh> plane(float width = 10, float depth = 10, int cells = 1);

  // One part of an assembled mesh: its geometry placed by `transform`, tinted by `color`.
  struct Part {
    const Mesh* mesh = nullptr;
    Matrix4 transform{1.0f};
    Color color = Color::white();
    int subMesh = 0;  // the sub-mesh (material slot) the part lands in
  };
  static std::shared_ptr<Mesh> combine(const std::vector<Part>& parts, std::string name = {});

 private:
  Bounds bounds_;
  uint32_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace platform
