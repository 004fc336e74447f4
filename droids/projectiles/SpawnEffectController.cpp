/*
 * Colours the effect through one cloned material and releases its object from the animation clock.
 * Without a mesh or material the colouring is skipped, but the release still happens.
 */
#include "droids/projectiles/SpawnEffectController.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

void SpawnEffectController::onCreated() {
  std::vector<platform::MeshRenderer*> meshes;
  gameObject().getComponentsInChildren(meshes, true);
  if (meshes.empty() || !meshes.front()->sharedMaterial()) return;
  // Cloned so that the colour changes do not reach other objects using the same material.
  material = meshes.front()->sharedMaterial()->clone();
  material->setColor(glowIntensity.evaluate(0));
  for (platform::MeshRenderer* mesh : meshes) mesh->setSharedMaterial(material);
}

void SpawnEffectController::onRemoved() { material.reset(); }

void SpawnEffectController::UpdateAnimation(float t) {
  if (material) material->setColor(glowIntensity.evaluate(t));
  if (t <= spawnTime || released_) return;
  released_ = true;
  const platform::Transform& at = spawnPoint ? *spawnPoint : transform();
  _spawned = platform::instantiate(spawn, at.position(), at.rotation());
}
