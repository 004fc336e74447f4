/*
 * Builds a copy of a template between beginDeferral and endDeferral, so parenting, posing and the
 * set-up check all come before the deferral ends. The overload without a pose takes the parent's,
 * or the origin unrotated, and calls the other.
 */
#include "platform/core/Template.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SetupCheck.h"

namespace platform {

GameObject* instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  Engine* engine = Engine::current();
  if (!engine || !source.valid()) return nullptr;
  Scene& scene = parent ? parent->gameObject().scene() : engine->activeScene();
  engine->beginDeferral();
  GameObject* root = source.build(scene);
  if (root) {
    // The parent goes on before the pose: the pose is in world space, so it has to be applied
    // under the final parent.
    if (parent) root->transform().setParent(parent, false);
    root->transform().setPositionAndRotation(position, rotation);
    if (!scene.building()) reportSetup(*root);  // a scene being built reports as a whole
  }
  engine->endDeferral();
  return root;
}

GameObject* instantiate(const Template& source, Transform* parent) {
  return instantiate(source, parent ? parent->position() : Vector3(0),
                     parent ? parent->rotation() : math::identity(), parent);
}

}  // namespace platform
