#pragma once
// Builders for the look of the game's panels: dark, slightly transparent rounded panels with a
// coloured header strip, large buttons with pressed and disabled looks, and texts. Sizes are in
// canvas units of a 1280 × 720 reference screen.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/Ui.h"

namespace platform {
class GameObject;
class Scene;
class Transform;
}  // namespace platform

namespace content::ui {

inline constexpr platform::Color kPanel{0.06f, 0.07f, 0.09f, 0.86f};
inline constexpr platform::Color kText{0.94f, 0.95f, 0.97f, 1};
inline constexpr platform::Color kDimText{0.72f, 0.76f, 0.82f, 1};
inline constexpr platform::Color kAccent{0.16f, 0.62f, 0.86f, 1};  // blue: pause, intro
inline constexpr platform::Color kGood{0.20f, 0.68f, 0.32f, 1};    // success
inline constexpr platform::Color kBad{0.80f, 0.20f, 0.16f, 1};     // failure, game over
inline constexpr platform::Color kWarn{0.93f, 0.58f, 0.12f, 1};    // time up, hints
inline constexpr platform::Color kButton{0.22f, 0.25f, 0.30f, 0.95f};

// Distances from the screen's edges that keep everything clear of the outer 3 %: the sides on
// the widest phones (20:9), the top and bottom on 4:3 tablets.
inline constexpr float kEdgeX = 48;
inline constexpr float kEdgeY = 28;
// The smallest text that reads at 4 % of the screen's height at 1280 × 720 and stays above
// 3 % on every other shape.
inline constexpr float kSmallestText = 26;

// A rectangle anchored at a point of its parent, its pivot `position` from it. The pivot is the
// anchor unless given (centred: {0.5, 0.5}).
struct Place {
  platform::Vector2 anchor{0.5f, 0.5f};
  platform::Vector2 position{0, 0};
  platform::Vector2 size{100, 100};
  platform::Vector2 pivot{-1, -1};
};

// The top-left corner button of the selection screens (back, the privacy link).
inline constexpr Place kCornerButton{{0, 1}, {kEdgeX, -kEdgeY}, {200, 88}};

// A screen-space canvas root filling the screen.
platform::GameObject* canvas(platform::Scene& scene, std::string_view name, int sortOrder);
// An element without a graphic (a group) filling its parent.
platform::GameObject* group(platform::Scene& scene, platform::Transform& parent,
                            std::string_view name);
// A rounded panel image.
platform::Image* panel(platform::Scene& scene, platform::Transform& parent, std::string_view name,
                       const Place& place, platform::Color color = kPanel);
// A panel with a coloured header strip carrying a title; returns the panel's object.
// A round image (joystick pad and knob).
platform::Image* disc(platform::Scene& scene, platform::Transform& parent, std::string_view name,
                      const Place& place, platform::Color color);
platform::GameObject* dialog(platform::Scene& scene, platform::Transform& parent,
                             std::string_view name, platform::Vector2 size, platform::Color accent,
                             std::string_view title);
// Stretches an element over its parent, `left`, `right`, `top` and `bottom` units in.
void inset(platform::GameObject& object, float left, float right, float top, float bottom);
// A dialog whose panel fills the screen but `side` units at the left and right, `top` and
// `bottom` units above and below, so that it takes what room each screen shape has.
platform::GameObject* framedDialog(platform::Scene& scene, platform::Transform& parent,
                                   std::string_view name, float side, float top, float bottom,
                                   platform::Color accent, std::string_view title);
// A screen's title across the top, between the corner buttons, on one line that shrinks to fit.
platform::Text* title(platform::Scene& scene, platform::Transform& parent,
                      std::string_view content);
platform::Text* text(platform::Scene& scene, platform::Transform& parent, std::string_view name,
                     const Place& place, std::string_view content, float fontSize,
                     platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter,
                     platform::Color color = kText);
// A large button with a label; the label does not take the pointer.
platform::Button* button(platform::Scene& scene, platform::Transform& parent, std::string_view name,
                         const Place& place, std::string_view label,
                         platform::Color color = kButton, float fontSize = 32);
// Leaves `left` units at the left of a button's label for a mark drawn there.
void insetLabel(platform::Button& button, float left);
// A round button (joystick, fire, forms).
platform::Button* roundButton(platform::Scene& scene, platform::Transform& parent,
                              std::string_view name, const Place& place, std::string_view label,
                              platform::Color color, float fontSize = 26);

}  // namespace content::ui
