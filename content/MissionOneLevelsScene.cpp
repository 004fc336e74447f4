// The first level grid: six levels of the first mission; a shut level offers a rewarded video
// that opens it for this visit.
#include <string>

#include "content/Scenes.h"
#include "content/Sounds.h"
#include "content/UiKit.h"
#include "content/frontend/LevelGrid.h"
#include "content/frontend/SelectionWidgets.h"
#include "frontend/MissionOneSelection_KP.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

namespace content {

void buildMissionOneLevelsScene(platform::Scene& scene) {
  using namespace content::frontend;
  LevelGridParts parts = buildLevelGridLayout(scene, 1, "第一章 · 选择关卡  MISSION 1");

  auto* grid = screenObject(scene, "MissionOneSelection")->addComponent<MissionOneSelection_KP>();
  grid->buttonSound = sounds::click();
  grid->loading = parts.loading;
  grid->myslider = parts.bar;
  grid->levelsContent.assign(parts.levels.begin(), parts.levels.end());

  using Operation = void (MissionOneSelection_KP::*)();
  const Operation operations[6] = {
      &MissionOneSelection_KP::OnBtnLevel1, &MissionOneSelection_KP::OnBtnLevel2,
      &MissionOneSelection_KP::OnBtnLevel3, &MissionOneSelection_KP::OnBtnLevel4,
      &MissionOneSelection_KP::OnBtnLevel5, &MissionOneSelection_KP::OnBtnLevel6};
  for (int i = 0; i < 6; ++i) {
    platform::GameObject* level = parts.levels[static_cast<std::size_t>(i)];
    level->getComponent<platform::Button>()->onClick.add(grid, operations[i]);
    if (i == 0) continue;  // level 1 is always open
    // The video button sits on the lock overlay, so it goes when the level opens.
    platform::Transform& lock = *level->transform().child(0);
    platform::Button* video =
        videoButton(scene, lock, "Video", {{0.5f, 0}, {0, 10}, {270, 88}}, "看视频解锁", 32);
    video->onClick.add(grid, &MissionOneSelection_KP::WatchVideo, int32_t{i});
  }
  parts.back->onClick.add(grid, &MissionOneSelection_KP::OnBtnBack);
}

}  // namespace content
