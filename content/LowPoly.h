#pragma once
// Low-poly assembly: meshes are put together from boxes, cylinders, cones and wedges placed by
// position, turn and size, each part landing in a material slot. Shapes are flat-shaded by the
// engine's builders, which gives the look.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {
class GameObject;
class Scene;
class Transform;
}  // namespace platform

namespace content {

// Material slots of the game's models.
enum Slot : int { kPaint = 0, kDark = 1, kGlow = 2, kGlass = 3 };

// A fixed sequence of numbers for layout, so a scene is the same on every run and never draws
// from the game's own random numbers.
class Layout {
 public:
  explicit Layout(uint32_t seed) : state_(seed ? seed : 1) {}
  float value();  // 0..1
  float range(float lo, float hi);
  int range(int lo, int hiExclusive);

 private:
  uint32_t state_;
};

class ShapeBuilder {
 public:
  ShapeBuilder& box(platform::Vector3 center, platform::Vector3 size, int slot = kPaint,
                    platform::Vector3 euler = platform::Vector3(0),
                    platform::Color color = platform::Color::white());
  // Along Y unless turned.
  ShapeBuilder& cylinder(platform::Vector3 center, float radius, float height, int slot = kPaint,
                         platform::Vector3 euler = platform::Vector3(0), int segments = 10,
                         platform::Color color = platform::Color::white());
  ShapeBuilder& cone(platform::Vector3 center, float radius, float height, int slot = kPaint,
                     platform::Vector3 euler = platform::Vector3(0), int segments = 8,
                     platform::Color color = platform::Color::white());
  ShapeBuilder& wedge(platform::Vector3 center, platform::Vector3 size, int slot = kPaint,
                      platform::Vector3 euler = platform::Vector3(0),
                      platform::Color color = platform::Color::white());
  // A mesh made by hand (window quads, lane marks), kept alive by the builder.
  ShapeBuilder& mesh(std::shared_ptr<platform::Mesh> mesh, platform::Color color,
                     int slot = kPaint);
  platform::MeshPtr build(std::string name) const;

 private:
  void add(const platform::Mesh* unit, platform::Vector3 center, platform::Vector3 scale,
           platform::Vector3 euler, int slot, platform::Color color);

  std::vector<platform::Mesh::Part> parts_;
  std::vector<std::shared_ptr<platform::Mesh>> owned_;
};

// A child object drawing `mesh` with one material per slot.
platform::GameObject* meshObject(platform::Scene& scene, platform::Transform* parent,
                                 std::string_view name, const platform::MeshPtr& mesh,
                                 const std::vector<platform::MaterialPtr>& materials,
                                 platform::Vector3 localPosition = platform::Vector3(0),
                                 platform::Vector3 localEuler = platform::Vector3(0));

platform::MaterialPtr litMaterial(std::string name, platform::Color color);
platform::MaterialPtr glowMaterial(std::string name, platform::Color color);

}  // namespace content
