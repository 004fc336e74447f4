/*
 * Picks one of three material lists by the stored "Robot" number and puts it on the renderer of
 * the painted part.
 */
#include "player/FormColours.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace player {

void FormColours::paint(bool skinned) const {
  if (!head1) return;
  // The cast gives both branches of the conditional the same base pointer type.
  platform::Renderer* renderer =
      skinned
          ? static_cast<platform::Renderer*>(head1->getComponent<platform::SkinnedMeshRenderer>())
          : head1->getComponent<platform::MeshRenderer>();
  if (!renderer) return;
  if (platform::Prefs::GetInt("Robot") == 0) renderer->setSharedMaterials(Red);
  if (platform::Prefs::GetInt("Robot") == 1) renderer->setSharedMaterials(Green);
  if (platform::Prefs::GetInt("Robot") == 2) renderer->setSharedMaterials(Yellow);
}

}  // namespace player
