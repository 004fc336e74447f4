#pragma once
// What every drawn component shares: a list of material slots and a world-space bounding box.
// The component's enabled flag shows or hides it. Shared materials are the assets handed in;
// material() and materials() swap in private copies the first time they are asked for, so that
// changing them affects this renderer only.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace platform {

class Renderer : public Component {
 public:
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void setSharedMaterials(std::vector<MaterialPtr> list);  // replaces the whole list
  MaterialPtr sharedMaterial() const;                      // slot 0, or none
  void setSharedMaterial(MaterialPtr material);            // replaces slot 0

  MaterialPtr material();                       // slot 0 as this renderer's private copy
  const std::vector<MaterialPtr>& materials();  // every slot as a private copy
  bool hasPrivateMaterial(int slot) const;

  virtual Bounds bounds() const;  // world space

 protected:
  // Bounds of a local box under this object's world matrix.
  Bounds worldBoundsOf(const Bounds& local) const;

 private:
  MaterialPtr makePrivate(size_t slot);

  std::vector<MaterialPtr> materials_;
  std::vector<bool> private_;  // slot holds a copy this renderer made
};

}  // namespace platform
