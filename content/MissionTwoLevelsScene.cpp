// The second level grid: six levels of the second mission.
#include "content/Scenes.h"
#include "content/Sounds.h"
#include "content/frontend/LevelGrid.h"
#include "content/frontend/SelectionWidgets.h"
#include "frontend/MissionTwoSelection_KP.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

namespace content {

void buildMissionTwoLevelsScene(platform::Scene& scene) {
  using namespace content::frontend;
  // The layout comes first because the component below is filled from the parts it returns.
  LevelGridParts parts = buildLevelGridLayout(scene, 2, "第二章 · 选择关卡  MISSION 2");

  auto* grid = screenObject(scene, "MissionTwoSelection")->addComponent<MissionTwoSelection_KP>();
  grid->buttonSound = sounds::click();
  grid->loading = parts.loading;
  grid->myslider = parts.bar;
  grid->levelsContent.assign(parts.levels.begin(), parts.levels.end());

  using Operation = void (MissionTwoSelection_KP::*)();
  // Order matters: entry i handles the button of level i + 1, so the third entry, OnBtnLevel3,
  // belongs to levels[2]. The handlers take no argument, so a swapped pair would open the wrong
  // level.
  const Operation operations[6] = {
      &MissionTwoSelection_KP::OnBtnLevel1, &MissionTwoSelection_KP::OnBtnLevel2,
      &MissionTwoSelection_KP::OnBtnLevel3, &MissionTwoSelection_KP::OnBtnLevel4,
      &MissionTwoSelection_KP::OnBtnLevel5, &MissionTwoSelection_KP::OnBtnLevel6};
  // Needs at least six level objects, each already carrying a Button from the layout, since the
  // result of getComponent is used directly.
  for (int i = 0; i < 6; ++i)
    parts.levels[static_cast<std::size_t>(i)]->getComponent<platform::Button>()->onClick.add(
        grid, operations[i]);
  parts.back->onClick.add(grid, &MissionTwoSelection_KP::OnBtnBack);
}

}  // namespace content
