#pragma once
// Pieces shared by the front-end scenes: the screen backdrop, a screen's own object with its
// audio source, the mission and level buttons (a Button on the root, the lock overlay as its
// first child, a highlight pulse on the level grids) and the loading panel with its bar.
#include <string_view>

#include "content/UiKit.h"

namespace platform {
class GameObject;
class Image;
class Scene;
class Transform;
}  // namespace platform

namespace content::frontend {

inline constexpr platform::Color kLock{0.02f, 0.03f, 0.05f, 0.72f};
inline constexpr platform::Color kMissionFace{0.16f, 0.34f, 0.52f, 1};
inline constexpr platform::Color kLevelFace{0.18f, 0.40f, 0.58f, 1};
inline constexpr platform::Color kVideo{0.86f, 0.42f, 0.10f, 1};

// A camera that clears to the backdrop's colour (the menus draw no world) and hears the clicks.
platform::GameObject* menuCamera(platform::Scene& scene);

// The full-screen backdrop picture, below everything else of the canvas.
platform::Image* backdrop(platform::Scene& scene, platform::Transform& canvas,
                          std::string_view name);

// The front-end's music: one looping source kept across the screens' loads, so the tune goes on
// from screen to screen instead of starting again; the city scene stops it.
inline constexpr const char* kMenuMusic = "Menu Music";
void keepMenuMusic(platform::Scene& scene);  // starts it unless it plays already
void stopMenuMusic();

// The object carrying a screen component, with the audio source its clicks play on.
platform::GameObject* screenObject(platform::Scene& scene, std::string_view name);

// A mission or level button, shut as the scene gives it: not interactable, lock overlay shown.
// Its children: 0 "Lock" (the overlay, with a padlock), then "Caption" and "Detail", which sit
// `rise` of the button's height above its middle (leaving room below for a video button).
platform::GameObject* lockedButton(platform::Scene& scene, platform::Transform& parent,
                                   std::string_view name, const ui::Place& place,
                                   std::string_view caption, std::string_view detail,
                                   platform::Color face, float captionSize, float rise = 0.1f);

// A button that plays a rewarded video: the play mark at its left, the label beside it.
platform::Button* videoButton(platform::Scene& scene, platform::Transform& parent,
                              std::string_view name, const ui::Place& place,
                              std::string_view caption, float fontSize);

// Adds the highlight pulse of the highest open level to a level button, switched off.
void addHighlight(platform::GameObject& levelButton);

// The loading panel (inactive), covering the screen so that nothing below takes a press; `bar`
// receives the bar's fill image, empty.
platform::GameObject* loadingPanel(platform::Scene& scene, platform::Transform& canvas,
                                   platform::Image*& bar);

}  // namespace content::frontend
