/*
 * Changes the state of level and mission buttons for the screens; a null root or an absent
 * component is skipped.
 */
#include "frontend/ScreenControls.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"

namespace frontend {

void openButton(platform::GameObject* root) {
  if (!root) return;
  if (auto* button = root->getComponent<platform::Button>()) button->interactable = true;
  // The lock is found by position, so it must stay the first child.
  if (platform::Transform* lock = root->transform().child(0)) lock->gameObject().setActive(false);
}

void setHighlight(platform::GameObject* root, bool on) {
  if (!root) return;
  if (auto* highlight = root->getComponent<platform::Animator>()) highlight->setEnabled(on);
}

}  // namespace frontend
