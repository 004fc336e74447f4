/*
 * Assembles low-poly models from a few shared unit shapes and puts them into a scene. Each
 * ShapeBuilder call records a part, made of a mesh pointer, a placement matrix, a colour and a
 * material slot, and nothing is merged until build() combines the list into one mesh. meshObject
 * then attaches such a mesh to a new scene object, with materials listed in slot order. Layout
 * supplies the repeatable numbers used to scatter objects.
 */
#include "content/LowPoly.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace content {
namespace {

using platform::Color;
using platform::Mesh;
using platform::Vector3;

// Unit shapes, made once and scaled into place.
const Mesh& unitBox() {
  // Built on first use and kept until the program ends, so the raw pointers that builders store to
  // it stay valid.
  static const auto mesh = Mesh::box(Vector3(1));
  return *mesh;
}
const Mesh& unitWedge() {
  static const auto mesh = Mesh::wedge(Vector3(1));
  return *mesh;
}
// Rounds the request up to a prebuilt count: 7 gives 8 sides and 12 gives 16, which is also the
// ceiling.
const Mesh& unitCylinder(int segments) {
  static const auto six = Mesh::cylinder(0.5f, 1, 6);
  static const auto eight = Mesh::cylinder(0.5f, 1, 8);
  static const auto ten = Mesh::cylinder(0.5f, 1, 10);
  static const auto sixteen = Mesh::cylinder(0.5f, 1, 16);
  if (segments <= 6) return *six;
  if (segments <= 8) return *eight;
  if (segments <= 10) return *ten;
  return *sixteen;
}
const Mesh& unitCone(int segments) {
  static const auto six = Mesh::cone(0.5f, 1, 6);
  static const auto eight = Mesh::cone(0.5f, 1, 8);
  return segments <= 6 ? *six : *eight;
}

}  // namespace

// A xorshift step; zero would map to itself for good, which is why the constructor replaces a zero
// seed. Keeping the top 24 bits lets the float hold them exactly, and dividing by 2^24 keeps the
// result below 1.
float Layout::value() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / 16777216.0f;
}

float Layout::range(float lo, float hi) { return lo + (hi - lo) * value(); }

int Layout::range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  return lo + static_cast<int>(value() * static_cast<float>(hiExclusive - lo)) % (hiExclusive - lo);
}

void ShapeBuilder::add(const Mesh* unit, Vector3 center, Vector3 scale, Vector3 euler, int slot,
                       Color color) {
  // The matrix applies scale first, then turn, then move, so sizes are measured along the part's
  // own axes before it is turned.
  platform::Matrix4 m = glm::translate(platform::Matrix4(1.0f), center);
  m = m * glm::mat4_cast(platform::math::euler(euler));
  m = glm::scale(m, scale);
  parts_.push_back({unit, m, color, slot});
}

ShapeBuilder& ShapeBuilder::box(Vector3 center, Vector3 size, int slot, Vector3 euler,
                                Color color) {
  add(&unitBox(), center, size, euler, slot, color);
  return *this;
}

ShapeBuilder& ShapeBuilder::cylinder(Vector3 center, float radius, float height, int slot,
                                     Vector3 euler, int segments, Color color) {
  // The unit shape has radius 0.5, so the scale is the diameter: radius 3 needs 6.
  add(&unitCylinder(segments), center, Vector3(radius * 2, height, radius * 2), euler, slot, color);
  return *this;
}

ShapeBuilder& ShapeBuilder::cone(Vector3 center, float radius, float height, int slot,
                                 Vector3 euler, int segments, Color color) {
  add(&unitCone(segments), center, Vector3(radius * 2, height, radius * 2), euler, slot, color);
  return *this;
}

ShapeBuilder& ShapeBuilder::wedge(Vector3 center, Vector3 size, int slot, Vector3 euler,
                                  Color color) {
  add(&unitWedge(), center, size, euler, slot, color);
  return *this;
}

ShapeBuilder& ShapeBuilder::mesh(std::shared_ptr<Mesh> mesh, Color color, int slot) {
  // The pointer must be taken before the move below empties `mesh`; `owned_` then keeps the mesh
  // alive for build().
  parts_.push_back({mesh.get(), platform::Matrix4(1.0f), color, slot});
  owned_.push_back(std::move(mesh));
  return *this;
}

platform::MeshPtr ShapeBuilder::build(std::string name) const {
  return Mesh::combine(parts_, std::move(name));
}

platform::GameObject* meshObject(platform::Scene& scene, platform::Transform* parent,
                                 std::string_view name, const platform::MeshPtr& mesh,
                                 const std::vector<platform::MaterialPtr>& materials,
                                 Vector3 localPosition, Vector3 localEuler) {
  platform::GameObject* object = scene.createObject(std::string(name), parent);
  // Set after parenting, as both values are relative to the parent. Scale is left to the caller.
  object->transform().setLocalPosition(localPosition);
  object->transform().setLocalEulerAngles(localEuler);
  auto* renderer = object->addComponent<platform::MeshRenderer>();
  renderer->mesh = mesh;
  renderer->setSharedMaterials(materials);
  return object;
}

platform::MaterialPtr litMaterial(std::string name, Color color) {
  auto m = std::make_shared<platform::Material>(std::move(name), platform::ShaderKind::Lit);
  m->setColor(color);
  return m;
}

platform::MaterialPtr glowMaterial(std::string name, Color color) {
  auto m = std::make_shared<platform::Material>(std::move(name), platform::ShaderKind::Unlit);
  m->setColor(color);
  // Unlit shading ignores the scene's lights; the emission colour is set to match the base colour.
  m->setColor(platform::param::kEmissionColor, color);
  return m;
}

}  // namespace content
