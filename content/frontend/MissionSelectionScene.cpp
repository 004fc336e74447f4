// The mission grid: two mission cards, shut until the progress opens them, each loading its
// level grid, and the back button.
#include "content/Scenes.h"
#include "content/Sounds.h"
#include "content/UiKit.h"
#include "content/frontend/SelectionWidgets.h"
#include "frontend/LevelSelection_WD.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "state/SceneList.h"

namespace content {

// Only builds and wires. Both cards start shut, so opening them by progress is left to the
// LevelSelection_WD component, which gets their root objects.
void buildMissionSelectionScene(platform::Scene& scene) {
  using namespace content::frontend;
  menuCamera(scene);
  keepMenuMusic(scene);
  platform::GameObject* canvas = ui::canvas(scene, "Canvas", 0);
  platform::Transform& c = canvas->transform();

  platform::Image* bg = backdrop(scene, c, "Background");
  ui::title(scene, bg->transform(), "选择任务  SELECT MISSION");

  platform::GameObject* scroll = ui::group(scene, c, "Missions");
  // The card centres sit 500 units apart and each card is 440 wide, which leaves a gap of 60. With
  // rise 0.02 and height 340 the caption lands 47.6 above the middle and the detail 30.6 below it.
  platform::GameObject* mission1 =
      lockedButton(scene, scroll->transform(), "Mission1", {{0.5f, 0.5f}, {-250, -20}, {440, 340}},
                   "第一章  MISSION 1", "城市清剿 · 清除入侵车队", kMissionFace, 44, 0.02f);
  platform::GameObject* mission2 =
      lockedButton(scene, scroll->transform(), "Mission2", {{0.5f, 0.5f}, {250, -20}, {440, 340}},
                   "第二章  MISSION 2", "钢铁风暴 · 迎战机器人军团", kMissionFace, 44, 0.02f);

  // The back button has its own group beside the cards' group, so the component can treat the two
  // separately.
  platform::GameObject* buttonRow = ui::group(scene, c, "Buttons");
  platform::Button* back =
      ui::button(scene, buttonRow->transform(), "Back", ui::kCornerButton, "返回  BACK");

  auto* grid = screenObject(scene, "LevelSelection")->addComponent<LevelSelection_WD>();
  grid->buttonSound = sounds::click();
  grid->bg = &bg->gameObject();
  grid->scroll = scroll;
  grid->btns = buttonRow;
  // Mission 1 comes first; keep this order, because the list carries nothing but position to tell
  // the cards apart.
  grid->levelsContent = {mission1, mission2};

  // The scene name is bound as the listener's argument, so one method serves both cards.
  mission1->getComponent<platform::Button>()->onClick.add(
      grid, &LevelSelection_WD::ChangeScene, std::string(scenelist::MissionOneLevelsName));
  mission2->getComponent<platform::Button>()->onClick.add(
      grid, &LevelSelection_WD::ChangeScene, std::string(scenelist::MissionTwoLevelsName));
  back->onClick.add(grid, &LevelSelection_WD::OnBtnBack);
}

}  // namespace content
