/*
 * Builds a text label under a canvas root that is kept across scene loads; update() then compares
 * the active scene's index with the stored menu position and switches the label to match.
 */
#include "app/SaveNotice.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {

SaveNotice* SaveNotice::create(platform::Scene& scene, int menuPosition) {
  platform::GameObject* root = scene.createObject("Save Notice");
  root->addComponent<platform::Canvas>()->sortOrder = kSortOrder;
  platform::RectTransform::ensure(*root).stretch();
  auto* notice = root->addComponent<SaveNotice>();
  notice->menuPosition_ = menuPosition;

  platform::GameObject* label = scene.createObject("Save Notice Text", &root->transform());
  platform::RectTransform::ensure(*label).anchorAt({0.5f, 0.0f}, {0, 12}, {900, 36});
  auto* text = label->addComponent<platform::Text>();
  text->fontSize = 24;
  text->alignment = platform::TextAnchor::MiddleCenter;
  text->color = {1.0f, 0.85f, 0.45f, 1};
  text->setText(kText);
  notice->label_ = label;
  platform::GameObject::dontDestroyOnLoad(*root);
  // Sets the label's visibility at once instead of at the next update. It reads menuPosition_ and
  // label_, so both must be filled in before this call.
  notice->update();
  return notice;
}

void SaveNotice::update() {
  platform::GameObject* label = label_.get();
  if (!label) return;
  bool onMenu = platform::SceneManager::GetActiveSceneIndex() == menuPosition_;
  // Only the child is switched: the object carrying this component stays as it is.
  if (label->activeSelf() != onMenu) label->setActive(onMenu);
}

}  // namespace app
