/*
 * Gives a scene the least it needs to show something: a tagged camera that clears to a flat dark
 * colour, and a canvas with the title centred on it.
 */
#include "content/Placeholder.h"

#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace content {

void buildPlaceholderScene(platform::Scene& scene, std::string_view title) {
  platform::GameObject* camera = scene.createObject("Main Camera");
  camera->setTag("MainCamera");
  auto* view = camera->addComponent<platform::Camera>();
  view->clearFlags = platform::CameraClear::SolidColor;
  view->backgroundColor = platform::Color(0.08f, 0.10f, 0.14f);

  platform::GameObject* canvas = ui::canvas(scene, "Canvas", 0);
  ui::text(scene, canvas->transform(), "Title", {{0.5f, 0.5f}, {0, 0}, {1000, 80}}, title, 52);
}

}  // namespace content
