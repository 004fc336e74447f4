/*
 * Lays out one canvas from back to front and returns pointers to the parts its caller needs. No
 * click handler is bound here; the caller does that through the returned parts.
 */
#include "content/frontend/LevelGrid.h"

#include <string>

#include "content/UiKit.h"
#include "content/frontend/SelectionWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

namespace content::frontend {

LevelGridParts buildLevelGridLayout(platform::Scene& scene, int mission, std::string_view title) {
  LevelGridParts parts;
  menuCamera(scene);
  keepMenuMusic(scene);
  platform::GameObject* canvas = ui::canvas(scene, "Canvas", 0);
  platform::Transform& c = canvas->transform();
  backdrop(scene, c, "Background");
  ui::title(scene, c, title);

  // Two rows of three under the title, clear of the edges from 4:3 to 20:9.
  platform::GameObject* grid = ui::group(scene, c, "Levels");
  for (int i = 0; i < 6; ++i) {
    // The column runs -1, 0, 1: level 5 (i = 4) lands at x 0, y -174. Buttons of 320 by 230 leave
    // gaps of 30 between columns and 24 between rows.
    const float x = static_cast<float>(i % 3 - 1) * 350;
    const float y = i < 3 ? 80.0f : -174.0f;
    const std::string number = std::to_string(i + 1);
    platform::GameObject* level = lockedButton(
        scene, grid->transform(), "Level" + number, {{0.5f, 0.5f}, {x, y}, {320, 230}},
        "第 " + number + " 关", "MISSION " + std::to_string(mission) + " · LEVEL " + number,
        kLevelFace, 46, 0.16f);
    addHighlight(*level);
    parts.levels[static_cast<std::size_t>(i)] = level;
  }
  parts.back = ui::button(scene, c, "Back", ui::kCornerButton, "返回  BACK");
  // Fills `parts.bar` as well as returning the panel.
  parts.loading = loadingPanel(scene, c, parts.bar);
  return parts;
}

}  // namespace content::frontend
