#pragma once
// The layout both level grids share: the backdrop and title, six level buttons in two rows of
// three (shut, highlight off), the back button and the loading panel on top.
#include <array>
#include <string_view>

namespace platform {
class Button;
class GameObject;
class Image;
class Scene;
}  // namespace platform

namespace content::frontend {

struct LevelGridParts {
  std::array<platform::GameObject*, 6> levels{};  // level roots in level order
  platform::Button* back = nullptr;
  platform::GameObject* loading = nullptr;
  platform::Image* bar = nullptr;
};

// Builds the grid's canvas. `mission` is 1 or 2, for the texts.
LevelGridParts buildLevelGridLayout(platform::Scene& scene, int mission, std::string_view title);

}  // namespace content::frontend
