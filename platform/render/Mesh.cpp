/*
 * Appends flat faces and merges placed parts into one mesh with its indices grouped by sub-mesh.
 * The attribute arrays run parallel to positions, and new indices count from the number of
 * vertices present beforehand, so all arrays must grow in step. addTriangle() and addQuad() leave
 * the bounds as they were; combine() refreshes them itself.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace platform {

Mesh::SubMesh Mesh::subMesh(int index) const {
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  // Out-of-range indices take the nearest entry: with two sub-meshes, index 5 gives the second.
  return subMeshes[static_cast<size_t>(std::clamp(index, 0, subMeshCount() - 1))];
}

void Mesh::recalculateBounds() {
  if (positions.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = positions.front(), hi = positions.front();
  for (const Vector3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::addTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 n = math::normalized(glm::cross(b - a, c - a));
  const auto base = static_cast<uint32_t>(positions.size());
  positions.insert(positions.end(), {a, b, c});
  normals.insert(normals.end(), {n, n, n});
  uv.insert(uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1)});
  // An empty colour list already means white, so it is extended only once in use.
  if (!colors.empty()) colors.insert(colors.end(), 3, Color::white());
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::addQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  Vector3 n = glm::cross(b - a, c - a);
  // If a, b and c lie in line, the first triangle has no area and the normal comes from the
  // second.
  if (math::sqrMagnitude(n) < 1e-12f) n = glm::cross(c - a, d - a);
  n = math::normalized(n);
  const auto base = static_cast<uint32_t>(positions.size());
  positions.insert(positions.end(), {a, b, c, d});
  normals.insert(normals.end(), {n, n, n, n});
  uv.insert(uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
  if (!colors.empty()) colors.insert(colors.end(), 4, Color::white());
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

std::shared_ptr<Mesh> Mesh::combine(const std::vector<Part>& parts, std::string name) {
  auto out = std::make_shared<Mesh>();
  out->name = std::move(name);
  int slots = 1;
  // Parts without a mesh count here too, so a slot nobody fills keeps its number with an empty
  // range.
  for (const Part& part : parts) slots = std::max(slots, part.subMesh + 1);
  std::vector<std::vector<uint32_t>> bySlot(static_cast<size_t>(slots));

  for (const Part& part : parts) {
    if (!part.mesh) continue;
    const Mesh& src = *part.mesh;
    const auto base = static_cast<uint32_t>(out->positions.size());
    // The inverse transpose keeps normals at right angles to the surface under uneven scale:
    // doubling x turns (1, 1, 0) into (0.5, 1, 0) before normalising. The transform must be
    // invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    // A mirroring transform turns the winding inside out; swap two corners to keep it.
    const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
    for (size_t i = 0; i < src.positions.size(); ++i) {
      out->positions.push_back(Vector3(part.transform * Vector4(src.positions[i], 1)));
      out->normals.push_back(
          math::normalized(normalMatrix * (i < src.normals.size() ? src.normals[i] : vec::up)));
      out->uv.push_back(i < src.uv.size() ? src.uv[i] : Vector2(0));
      Color c = i < src.colors.size() ? src.colors[i] : Color::white();
      out->colors.push_back(
          {c.r * part.color.r, c.g * part.color.g, c.b * part.color.b, c.a * part.color.a});
    }
    // Negative slots land in slot 0.
    auto& slot = bySlot[static_cast<size_t>(std::max(0, part.subMesh))];
    // Stops before an incomplete triple at the end of the list.
    for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
      slot.push_back(base + src.indices[i]);
      slot.push_back(base + src.indices[i + (mirrored ? 2 : 1)]);
      slot.push_back(base + src.indices[i + (mirrored ? 1 : 2)]);
    }
  }
  for (const auto& slot : bySlot) {
    out->subMeshes.push_back(
        {static_cast<uint32_t>(out->indices.size()), static_cast<uint32_t>(slot.size())});
    out->indices.insert(out->indices.end(), slot.begin(), slot.end());
  }
  // With one slot the table can go, since an empty one means a single range over every index.
  if (slots == 1) out->subMeshes.clear();
  out->recalculateBounds();
  return out;
}

}  // namespace platform
