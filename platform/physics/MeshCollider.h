#pragma once
// A static triangle mesh for the ground and buildings. A mesh volume is always static scenery:
// it never becomes part of a body, even below one, and it follows its own object's pose. Meshes
// are shared between volumes (many buildings use one mesh) and never change once built.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

struct TriangleMesh {
  std::vector<Vector3> vertices;  // in the object's own axes, before scale
  std::vector<uint32_t> indices;  // three per triangle

  // A flat rectangle in the XZ plane, centred on the origin, facing up.
  static std::shared_ptr<const TriangleMesh> quad(float sizeX, float sizeZ);
  Bounds localBounds() const;
};

class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(Kind::Mesh) {}
  explicit MeshCollider(std::shared_ptr<const TriangleMesh> mesh)
      : Collider(Kind::Mesh), mesh_(std::move(mesh)) {}

  const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const TriangleMesh> mesh);

  Bounds bounds() const override;

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace platform
