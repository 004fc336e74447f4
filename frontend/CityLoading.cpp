#include "frontend/CityLoading.h"

#include <charconv>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Image.h"
#include "state/SceneList.h"

namespace frontend {
namespace {

// The shortest decimal that reads back as the same float ("0", "0.9").
std::string decimal(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::shared_ptr<platform::AsyncLoad> beginCityLoad() {
  std::shared_ptr<platform::AsyncLoad> load =
      platform::SceneManager::LoadSceneAsync(scenelist::TheCityName);
  if (!load) return nullptr;
  load->allowSceneActivation = false;
  platform::Log::line("Pro :" + decimal(load->progress()));
  return load;
}

void stepCityLoad(platform::AsyncLoad& load, platform::Image* bar) {
  if (!bar) return;  // without a bar the gate never opens, as with a bar that never fills
  bar->setFillAmount(bar->fillAmount() + 0.2f * platform::Time::deltaTime);
  if (load.progress() >= 0.9f && bar->fillAmount() == 1.0f) load.allowSceneActivation = true;
}

}  // namespace frontend
