/*
 * Builds the parts that the menu screens have in common and leaves their behaviour to the screens'
 * own components. The builders create objects in the given scene, set their starting state (shut,
 * switched off, empty or hidden) and hand back a pointer for the caller to wire up. Child order
 * matters, since later children draw over earlier ones. The menu music is the one piece that
 * outlives a scene: it is found again by its object name, so keepMenuMusic and stopMenuMusic need
 * no shared variable.
 */
#include "content/frontend/SelectionWidgets.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/Sounds.h"
#include "content/frontend/FrontendArt.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Motion.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace content::frontend {
namespace {

using platform::Color;
using platform::Vector2;

// Built on the first call and then shared by every highlighted button; the controller is const, so
// no button can alter another's pulse.
const std::shared_ptr<const platform::AnimatorController>& highlightController() {
  static const std::shared_ptr<const platform::AnimatorController> controller = [] {
    auto motion = std::make_shared<platform::Motion>("LevelHighlight", 1.2f, true);
    // The button breathes: 1 → 1.08 → 1 in its own scale, about its pivot.
    motion->addFunction("", platform::kPoseScale, [](float t) {
      // The cosine makes one full turn as t goes from 0 to 1, so the end meets the start and the
      // loop has no jump. At t = 0.5 the scale is 1 + 0.04 * 2 = 1.08.
      platform::PartPose pose;
      const float s = 1.0f + 0.04f * (1.0f - std::cos(t * 2.0f * platform::math::kPi));
      pose.scale = platform::Vector3(s, s, 1);
      return pose;
    });
    auto c = std::make_shared<platform::AnimatorController>();
    c->addState("Pulse", motion);
    return c;
  }();
  return controller;
}

}  // namespace

platform::GameObject* menuCamera(platform::Scene& scene) {
  platform::GameObject* object = scene.createObject("Main Camera");
  object->setTag("MainCamera");
  auto* camera = object->addComponent<platform::Camera>();
  camera->clearFlags = platform::CameraClear::SolidColor;
  camera->backgroundColor = Color(0.03f, 0.04f, 0.06f, 1);
  object->addComponent<platform::AudioListener>();
  return object;
}

// Create it before the canvas's other children, or it will cover them. It takes no presses, so it
// can't swallow a click.
platform::Image* backdrop(platform::Scene& scene, platform::Transform& canvas,
                          std::string_view name) {
  platform::GameObject* object = scene.createObject(std::string(name), &canvas);
  platform::RectTransform::ensure(*object).stretch();
  auto* image = object->addComponent<platform::Image>();
  image->sprite = frontend::backdrop();
  image->raycastTarget = false;
  return image;
}

void keepMenuMusic(platform::Scene& scene) {
  // The lookup by name is what keeps a single source: when the object has survived from an earlier
  // screen, nothing is created and the tune isn't restarted.
  if (platform::GameObject::find(kMenuMusic)) return;
  platform::GameObject* object = scene.createObject(kMenuMusic);
  auto* music = object->addComponent<platform::AudioSource>();
  music->setClip(sounds::menuMusic());
  music->loop = true;
  music->volume = sounds::kMusicVolume;
  // Without this the object would go with its scene, and the next screen would start the tune from
  // the beginning.
  platform::GameObject::dontDestroyOnLoad(*object);
}

// Does nothing when no music object exists, so it can be called from a scene that was opened
// without passing through the menus.
void stopMenuMusic() {
  if (platform::GameObject* music = platform::GameObject::find(kMenuMusic)) {
    // Silent at once; the object goes at the end of the frame.
    if (auto* source = music->getComponent<platform::AudioSource>()) source->stop();
    music->destroy();
  }
}

platform::GameObject* screenObject(platform::Scene& scene, std::string_view name) {
  platform::GameObject* object = scene.createObject(std::string(name));
  auto* source = object->addComponent<platform::AudioSource>();
  // The source is there for clicks, so it must stay silent when the screen loads.
  source->playOnAwake = false;
  return object;
}

// Returns the root, which carries both the Button and the face image. Opening the button takes two
// steps: making it interactable and hiding the overlay.
platform::GameObject* lockedButton(platform::Scene& scene, platform::Transform& parent,
                                   std::string_view name, const ui::Place& place,
                                   std::string_view caption, std::string_view detail, Color face,
                                   float captionSize, float rise) {
  platform::Image* faceImage = ui::panel(scene, parent, name, place, face);
  platform::GameObject& root = faceImage->gameObject();
  auto* button = root.addComponent<platform::Button>();
  button->interactable = false;

  // Created before the texts, so it stays child 0 and the caption is drawn over the dark overlay
  // and remains readable while shut. The empty place is replaced by the stretch on the next line.
  platform::Image* lock = ui::panel(scene, root.transform(), "Lock", {}, kLock);
  platform::RectTransform::ensure(lock->gameObject()).stretch();
  lock->raycastTarget = false;  // a press on a shut button still reaches it, and is blocked
  platform::GameObject* icon = scene.createObject("Padlock", &lock->transform());
  platform::RectTransform::ensure(*icon).anchorAt({1, 1}, {-10, -10}, {44, 44});
  auto* iconImage = icon->addComponent<platform::Image>();
  iconImage->sprite = padlock();
  iconImage->preserveAspect = true;
  iconImage->color = ui::kDimText;
  iconImage->raycastTarget = false;

  // The texts' heights are fractions of the button's height, always 0.23 apart. For a height of
  // 100 and a rise of 0.1 the caption is 22 above the middle and the detail 1 below it.
  const float height = place.size.y;
  ui::text(scene, root.transform(), "Caption",
           {{0.5f, 0.5f}, {0, height * (rise + 0.12f)}, {place.size.x - 20, captionSize * 1.4f}},
           caption, captionSize);
  // An empty detail creates no object at all, so "Detail" may be absent when the children are
  // searched.
  if (!detail.empty()) {
    ui::text(scene, root.transform(), "Detail",
             {{0.5f, 0.5f}, {0, height * (rise - 0.11f)}, {place.size.x - 20, 40}}, detail, 28,
             platform::TextAnchor::MiddleCenter, ui::kDimText);
  }
  return &root;
}

platform::Button* videoButton(platform::Scene& scene, platform::Transform& parent,
                              std::string_view name, const ui::Place& place,
                              std::string_view caption, float fontSize) {
  platform::Button* button = ui::button(scene, parent, name, place, caption, kVideo, fontSize);
  // The mark takes 64 % of the height up to 64 units: a button 50 high gets 32, one 112 high would
  // get 71.7 and is held at 64. The label is then inset by gap plus mark, 80 in the second case,
  // so the two don't overlap.
  const float markSize = std::min(64.0f, place.size.y * 0.64f), gap = 16;
  platform::GameObject* mark = scene.createObject("VideoMark", &button->transform());
  platform::RectTransform::ensure(*mark).anchorAt({0, 0.5f}, {gap, 0}, {markSize, markSize});
  auto* markImage = mark->addComponent<platform::Image>();
  markImage->sprite = videoMark();
  markImage->raycastTarget = false;
  ui::insetLabel(*button, gap + markSize);
  return button;
}

void addHighlight(platform::GameObject& levelButton) {
  auto* animator = levelButton.addComponent<platform::Animator>(highlightController());
  // Switched off so that the button rests at its normal scale until its screen enables the pulse.
  animator->setEnabled(false);
}

platform::GameObject* loadingPanel(platform::Scene& scene, platform::Transform& canvas,
                                   platform::Image*& bar) {
  platform::GameObject* root = scene.createObject("Loading", &canvas);
  platform::RectTransform::ensure(*root).stretch();
  auto* cover = root->addComponent<platform::Image>();
  cover->sprite = frontend::backdrop();  // takes every press while the city scene loads

  ui::text(scene, root->transform(), "Title", {{0.5f, 0.5f}, {0, 90}, {900, 70}},
           "加载中…  LOADING", 52);
  ui::text(scene, root->transform(), "Hint", {{0.5f, 0.5f}, {0, -110}, {1000, 50}},
           "变形按钮可随时切换形态  ·  Transform at any time with the form buttons", 28,
           platform::TextAnchor::MiddleCenter, ui::kDimText);
  platform::Image* track =
      ui::panel(scene, root->transform(), "Bar", {{0.5f, 0.5f}, {0, 0}, {860, 44}},
                Color(0.12f, 0.14f, 0.18f, 1));
  platform::GameObject* fill = scene.createObject("Fill", &track->transform());
  // Leaves a rim of 6 on each side, so the fill measures 848 by 32 inside the 860 by 44 track.
  platform::RectTransform::ensure(*fill).stretch(6);
  bar = fill->addComponent<platform::Image>();
  bar->color = ui::kAccent;
  bar->type = platform::Image::Type::Filled;
  bar->fillMethod = platform::Image::FillMethod::Horizontal;
  bar->fillOrigin = platform::Image::Left;
  bar->setFillAmount(0);  // the five seconds count from an empty bar
  bar->raycastTarget = false;

  // Hidden last, when all is in place. Title, hint and bar are its descendants, so activating this
  // one object shows the whole panel.
  root->setActive(false);
  return root;
}

}  // namespace content::frontend
