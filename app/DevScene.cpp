/*
 * Builds a small scene in code, with a camera, a light, boxes and a canvas, to try drawing, input,
 * saved values and the host in one place. registerDevScene hands buildDevScene to the scene
 * manager, which can then build the scene by its name. The builder makes the objects first and
 * then connects DevProbe to the two texts and the button. From there DevProbe reacts to presses,
 * keeps the counts in Prefs and shows them.
 */
#include "app/DevScene.h"

#include <string>

#include "host/AndroidTool.h"
#include "packages/joystick/OnScreenJoystick.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Ui.h"

namespace app {
namespace {

using platform::Color;
using platform::Vector2;
using platform::Vector3;

// Turns its object slowly, so a window shows that frames run.
class DevSpinner : public platform::Component {
 public:
  float degreesPerSecond = 30;
  void update() override {
    // Scaling by the frame time keeps the speed the same at each frame rate: 30 degrees a second
    // is 0.5 degrees in a frame of 1/60 s, and a full turn takes 12 s.
    transform().rotate(Vector3(0, degreesPerSecond * platform::Time::deltaTime, 0));
  }
};

// Reports presses: the Dev Button counts into "DevMenuPresses", a click on the world counts
// into "DevWorldClicks" and draws a random number; each also writes a line.
class DevProbe : public platform::Component {
 public:
  // Both texts are filled in by buildDevScene after the component is made; while one is null, its
  // display is skipped.
  platform::Text* status = nullptr;
  platform::Text* channel = nullptr;

  // Asks the host for the distribution channel, as the game's menu does.
  void start() override { AndroidTool::single().IniVersion(); }

  // Runs from the button's onClick. The count is read back from Prefs each time, not held in a
  // field, so it carries on from the saved value.
  void menuPressed() {
    int n = platform::Prefs::GetInt("DevMenuPresses") + 1;
    platform::Prefs::SetInt("DevMenuPresses", n);
    platform::Log::line("dev: menu button pressed (" + std::to_string(n) + ")");
    if (status) status->setText("Menu presses: " + std::to_string(n));
  }

  void update() override {
    // The channel arrives as a message from the host some time after start asked for it, so the
    // text is compared each frame and set again when it differs.
    if (channel) {
      std::string shown = "Channel: " + AndroidTool::single().GetVersion();
      if (channel->text() != shown) channel->setText(shown);
    }
    const platform::InputState& in = platform::Input::state();
    // A press that hits something on the canvas belongs to the UI; without the raycast a press on
    // the Dev Button would count as a world click too.
    if (in.pointerDown && !platform::UiSystem::raycast(in.pointerPosition)) {
      // Drawn just when a world click is counted, so this component takes one random number for
      // each such click and none in other frames.
      int roll = platform::Random::range(0, 1000);
      int n = platform::Prefs::GetInt("DevWorldClicks") + 1;
      platform::Prefs::SetInt("DevWorldClicks", n);
      platform::Prefs::SetString("DevLastRoll", std::to_string(roll));
      platform::Log::line("dev: world click " + std::to_string(n) + " at " +
                          std::to_string(static_cast<int>(in.pointerPosition.x)) + "," +
                          std::to_string(static_cast<int>(in.pointerPosition.y)) + " roll " +
                          std::to_string(roll));
    }
    if (in.backDown) platform::Log::line("dev: back key");
  }
};

// Makes a new material on each call, so recolouring one object leaves the others as they are.
platform::MaterialPtr litMaterial(const char* name, Color color) {
  auto m = std::make_shared<platform::Material>(name, platform::ShaderKind::Lit);
  m->setColor(color);
  return m;
}

// The size goes into the mesh and not into the transform's scale. The object is returned so that
// the caller can add more to it, as the green box gets its spinner.
platform::GameObject* addBox(platform::Scene& scene, const char* name, Vector3 position,
                             Vector3 size, Color color) {
  platform::GameObject* box = scene.createObject(name);
  box->transform().setPosition(position);
  box->addComponent<platform::MeshRenderer>(platform::Mesh::box(size), litMaterial(name, color));
  return box;
}

void buildDevScene(platform::Scene& scene) {
  platform::GameObject* camera = scene.createObject("Main Camera");
  camera->setTag("MainCamera");
  camera->transform().setPosition(Vector3(0, 4, -10));
  // The position has to be set first, since the direction is taken from where the camera stands:
  // from (0, 4, -10) to (0, 0.5, 0) it looks down 3.5 over a distance of 10, about 19 degrees.
  camera->transform().lookAt(Vector3(0, 0.5f, 0));
  auto* cam = camera->addComponent<platform::Camera>();
  cam->clearFlags = platform::CameraClear::SolidColor;

  platform::GameObject* sun = scene.createObject("Sun");
  sun->transform().setEulerAngles(Vector3(50, 30, 0));
  sun->addComponent<platform::Light>(platform::LightType::Directional);

  platform::GameObject* ground = scene.createObject("Ground");
  ground->addComponent<platform::MeshRenderer>(platform::Mesh::plane(20, 20),
                                               litMaterial("Ground", Color(0.35f, 0.37f, 0.4f)));
  addBox(scene, "Red Box", Vector3(-3, 1, 0), Vector3(2), Color(0.9f, 0.15f, 0.1f));
  addBox(scene, "Green Box", Vector3(0, 1, 2), Vector3(2), Color(0.1f, 0.8f, 0.2f))
      ->addComponent<DevSpinner>();
  addBox(scene, "Blue Box", Vector3(3, 1, 0), Vector3(2), Color(0.1f, 0.3f, 0.9f));

  // Made before the texts, the button and the joystick, which take its transform as their parent.
  platform::GameObject* canvasObject = scene.createObject("Canvas");
  canvasObject->addComponent<platform::Canvas>();
  platform::RectTransform::ensure(*canvasObject).stretch();

  platform::GameObject* title = scene.createObject("Title", &canvasObject->transform());
  // Anchors are fractions of the parent with y going up: (0.5, 1) is the middle of the top edge,
  // and -20 moves the title down from it. The button's (1, 0) with (-20, 20) comes in from the
  // bottom right corner.
  platform::RectTransform::ensure(*title).anchorAt(Vector2(0.5f, 1), Vector2(0, -20),
                                                   Vector2(900, 60));
  auto* titleText = title->addComponent<platform::Text>();
  titleText->alignment = platform::TextAnchor::UpperCenter;
  titleText->fontSize = 40;
  titleText->setText("Ironform 开发场景");

  platform::GameObject* statusObject = scene.createObject("Status", &canvasObject->transform());
  platform::RectTransform::ensure(*statusObject)
      .anchorAt(Vector2(0, 0), Vector2(20, 20), Vector2(500, 40));
  auto* status = statusObject->addComponent<platform::Text>();
  status->alignment = platform::TextAnchor::LowerLeft;
  // Shows the saved count before the first press. The wording has to match menuPressed, which
  // replaces the whole text.
  status->setText("Menu presses: " + std::to_string(platform::Prefs::GetInt("DevMenuPresses")));

  platform::GameObject* channelObject = scene.createObject("Channel", &canvasObject->transform());
  platform::RectTransform::ensure(*channelObject)
      .anchorAt(Vector2(0, 1), Vector2(20, -20), Vector2(400, 40));
  // Gets no text here; DevProbe::update writes it.
  auto* channel = channelObject->addComponent<platform::Text>();
  channel->fontSize = 22;

  platform::GameObject* button = scene.createObject("Dev Button", &canvasObject->transform());
  platform::RectTransform::ensure(*button).anchorAt(Vector2(1, 0), Vector2(-20, 20),
                                                    Vector2(200, 80));
  auto* face = button->addComponent<platform::Image>();
  face->color = Color(0.95f, 0.75f, 0.1f);
  auto* pressable = button->addComponent<platform::Button>();
  platform::GameObject* label = scene.createObject("Label", &button->transform());
  platform::RectTransform::ensure(*label).stretch();
  auto* labelText = label->addComponent<platform::Text>();
  labelText->alignment = platform::TextAnchor::MiddleCenter;
  labelText->color = Color::black();
  // The label covers the whole button, so as a target it would be hit in place of the button's own
  // image.
  labelText->raycastTarget = false;
  labelText->setText("Menu");

  // The on-screen joystick, to try a drag beside a held button (W/A/S/D and the left stick too).
  packages::OnScreenJoystick::create(scene, &canvasObject->transform(), "Move Joystick",
                                     Vector2(0, 0), Vector2(40, 90), 200);

  // Comes last because it is given the status and channel texts and the button made above.
  platform::GameObject* probeObject = scene.createObject("Dev Probe");
  auto* probe = probeObject->addComponent<DevProbe>();
  probe->status = status;
  probe->channel = channel;
  pressable->onClick.add(probe, &DevProbe::menuPressed);
}

}  // namespace

void registerDevScene(platform::SceneManager& scenes) { scenes.add(kDevSceneName, buildDevScene); }

// The name has to stay equal to the one buildDevScene gives the button object, or Enter and the
// pad's A would no longer find it.
InputBindings devSceneBindings() {
  return {{platform::Key::Enter, platform::GamepadButton::A, "Dev Button",
           "press the development scene's button"}};
}

}  // namespace app
