// The two level grids: six levels of a mission each, built the same way and bound to their own
// grid component. A shut level of the first mission offers a rewarded video that opens it for
// this visit; the second mission's levels open by progress only.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/Scenes.h"
#include "content/Sounds.h"
#include "content/frontend/LevelGrid.h"
#include "content/frontend/SelectionWidgets.h"
#include "frontend/MissionOneSelection_KP.h"
#include "frontend/MissionTwoSelection_KP.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

namespace content {
namespace {

template <class Grid>
void buildLevelGridScene(platform::Scene& scene, int mission, std::string_view title,
                         std::string_view componentObject) {
  using namespace content::frontend;
  LevelGridParts parts = buildLevelGridLayout(scene, mission, title);

  auto* grid = screenObject(scene, componentObject)->addComponent<Grid>();
  grid->buttonSound = sounds::click();
  grid->loading = parts.loading;
  grid->myslider = parts.bar;
  grid->levelsContent.assign(parts.levels.begin(), parts.levels.end());

  using Operation = void (Grid::*)();
  const Operation operations[6] = {&Grid::OnBtnLevel1, &Grid::OnBtnLevel2, &Grid::OnBtnLevel3,
                                   &Grid::OnBtnLevel4, &Grid::OnBtnLevel5, &Grid::OnBtnLevel6};
  for (int i = 0; i < 6; ++i) {
    platform::GameObject* level = parts.levels[static_cast<std::size_t>(i)];
    level->getComponent<platform::Button>()->onClick.add(grid, operations[i]);
    if constexpr (requires { &Grid::WatchVideo; }) {
      if (i == 0) continue;  // level 1 is always open
      // The video button sits on the lock overlay, so it goes when the level opens.
      platform::Transform& lock = *level->transform().child(0);
      platform::Button* video =
          videoButton(scene, lock, "Video", {{0.5f, 0}, {0, 10}, {270, 88}}, "看视频解锁", 32);
      video->onClick.add(grid, &Grid::WatchVideo, int32_t{i});
    }
  }
  parts.back->onClick.add(grid, &Grid::OnBtnBack);
}

}  // namespace

void buildMissionOneLevelsScene(platform::Scene& scene) {
  buildLevelGridScene<MissionOneSelection_KP>(scene, 1, "第一章 · 选择关卡  MISSION 1",
                                              "MissionOneSelection");
}

void buildMissionTwoLevelsScene(platform::Scene& scene) {
  buildLevelGridScene<MissionTwoSelection_KP>(scene, 2, "第二章 · 选择关卡  MISSION 2",
                                              "MissionTwoSelection");
}

}  // namespace content
