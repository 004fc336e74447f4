// "PlayerSelection": the three robots on turntables in a row at dusk, a viewpoint in front of
// each, the camera that glides between them, and the arrows, play, unlock and back buttons.
#include <string>

#include "content/LowPoly.h"
#include "content/Scenes.h"
#include "content/UiKit.h"
#include "content/frontend/SelectionWidgets.h"
#include "content/frontend/ShowcaseRobot.h"
#include "frontend/CameraController_KP.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Ui.h"

namespace content {
namespace {

using platform::Color;
using platform::Vector3;

// Sets both the robots' positions and the deck's width, so the deck grows with the row when this
// changes.
constexpr float kSpacing = 8;  // metres between the robots

// The render settings are static and outlive a scene, so they are reset first; otherwise values
// left by the previous scene would show through wherever nothing is assigned below.
void setDusk() {
  platform::RenderSettings::reset();
  auto sky = platform::makeSkyMaterial("SelectionSky");
  sky->setColor(platform::param::kSkyColor, Color(0.10f, 0.15f, 0.30f));
  sky->setColor(platform::param::kHorizonColor, Color(0.62f, 0.46f, 0.40f));
  sky->setColor(platform::param::kGroundColor, Color(0.16f, 0.15f, 0.15f));
  sky->setFloat(platform::param::kCloudCover, 0.25f);
  platform::RenderSettings::skybox = sky;
  // The same colour as the sky's horizon, so distant ground fades into the sky without a visible
  // edge.
  platform::RenderSettings::fogColor = Color(0.62f, 0.46f, 0.40f);
  platform::RenderSettings::fogStartDistance = 40;
  platform::RenderSettings::fogEndDistance = 160;
  platform::RenderSettings::ambientSkyColor = Color(0.40f, 0.44f, 0.56f);
}

// Everything here is fixed scenery around the origin. The robots stand along z = 0, the viewpoints
// are on the −Z side and the wall is on the +Z side.
void buildStage(platform::Scene& scene) {
  platform::GameObject* sun = scene.createObject("Sun");
  sun->transform().setEulerAngles(Vector3(40, 30, 0));
  auto* light = sun->addComponent<platform::Light>(platform::LightType::Directional);
  light->color = Color(1.0f, 0.86f, 0.70f);
  light->intensity = 1.1f;

  platform::GameObject* ground = scene.createObject("Ground");
  ground->addComponent<platform::MeshRenderer>(
      platform::Mesh::plane(200, 200, 1),
      litMaterial("SelectionGround", Color(0.26f, 0.27f, 0.29f)));
  // A long platform with lamps along its front edge.
  ShapeBuilder deck;
  // With a spacing of 8 the deck is 3 * 8 + 4 = 28 wide, from −14 to 14. The outer robots stand at
  // ±8, so 6 metres remain beyond each.
  deck.box(Vector3(0, 0.05f, 0), Vector3(3 * kSpacing + 4, 0.1f, 7), kPaint);
  // Thirteen lamps, 2.1 apart, with centres from −12.6 to 12.6. Each is 1.2 wide, so the row ends
  // at ±13.2, inside the deck's ±14, and z = −3.4 keeps it just behind the front edge at −3.5.
  for (int i = -6; i <= 6; ++i)
    deck.box(Vector3(static_cast<float>(i) * 2.1f, 0.12f, -3.4f), Vector3(1.2f, 0.06f, 0.12f),
             kGlow);
  // The materials are listed as paint, dark, glow, the same order as for the wall. The deck has no
  // dark piece, but keeping the entry keeps both lists alike.
  meshObject(scene, nullptr, "Deck", deck.build("selection/deck"),
             {litMaterial("DeckPaint", Color(0.36f, 0.37f, 0.40f)),
              litMaterial("DeckDark", Color(0.15f, 0.15f, 0.17f)),
              glowMaterial("DeckLamps", Color(0.30f, 0.95f, 1.0f))});
  // A hangar wall behind the robots.
  ShapeBuilder wall;
  wall.box(Vector3(0, 6, 8), Vector3(60, 12, 1), kPaint);
  // Nine ribs from −26 to 26. Their fronts reach z = 7.2 while the wall's face is at 7.5, so they
  // stand 0.3 proud of it.
  for (int i = -4; i <= 4; ++i)
    wall.box(Vector3(static_cast<float>(i) * 6.5f, 6, 7.4f), Vector3(0.8f, 12, 0.4f), kDark);
  // The strip's front is at z = 7.25, ahead of the wall's face but behind the rib fronts at 7.2,
  // so the ribs break the light into stretches.
  wall.box(Vector3(0, 9.5f, 7.35f), Vector3(40, 0.3f, 0.2f), kGlow);
  meshObject(scene, nullptr, "HangarWall", wall.build("selection/wall"),
             {litMaterial("WallPaint", Color(0.42f, 0.41f, 0.39f)),
              litMaterial("WallDark", Color(0.20f, 0.20f, 0.22f)),
              glowMaterial("WallLamp", Color(1.0f, 0.62f, 0.25f))});
}

}  // namespace

void buildPlayerSelectionScene(platform::Scene& scene) {
  using namespace content::frontend;
  setDusk();
  keepMenuMusic(scene);
  buildStage(scene);

  std::vector<platform::GameObject*> views;
  // One index picks the robot's colour set, its place in the row and its entry in `views`, so view
  // i always looks at robot i. Changing the order of one means changing the others.
  for (int robot = 0; robot < 3; ++robot) {
    // Centres the row on the origin: robots 0, 1 and 2 get x = −8, 0 and 8.
    const float x = (static_cast<float>(robot) - 1) * kSpacing;
    showcaseRobot(scene, robot, Vector3(x, 0, 0), 0);
    // Seen a little from the right and below the head, so the robot fills the screen's middle.
    platform::GameObject* view = scene.createObject("View" + std::to_string(robot));
    view->transform().setPosition(Vector3(x + 2.6f, 3.2f, -10.5f));
    view->transform().lookAt(Vector3(x, 1.9f, 0));
    views.push_back(view);
  }

  platform::GameObject* cameraObject = scene.createObject("Main Camera");
  cameraObject->setTag("MainCamera");
  // Needs the views built above. Starting exactly on view 0 means the scene opens on the first
  // robot instead of gliding in from the origin.
  cameraObject->transform().setPositionAndRotation(views[0]->transform().position(),
                                                   views[0]->transform().rotation());
  auto* camera = cameraObject->addComponent<platform::Camera>();
  camera->fieldOfView = 50;
  camera->farClipPlane = 400;
  cameraObject->addComponent<platform::AudioListener>();
  auto* selection = cameraObject->addComponent<CameraController_KP>();
  selection->views = views;
  selection->transitionSpeed = 3;

  platform::GameObject* canvas = ui::canvas(scene, "Canvas", 0);
  platform::Transform& c = canvas->transform();
  ui::title(scene, c, "选择机器人  SELECT ROBOT");
  platform::Button* back = ui::button(scene, c, "Back", ui::kCornerButton, "返回  BACK");
  platform::Button* previous = ui::roundButton(
      scene, c, "Previous", {{0, 0.5f}, {ui::kEdgeX, 0}, {120, 120}}, "<", ui::kButton, 56);
  platform::Button* next = ui::roundButton(
      scene, c, "Next", {{1, 0.5f}, {-ui::kEdgeX, 0}, {120, 120}}, ">", ui::kButton, 56);
  // Play and unlock share this place, so at most one of them may be active at a time. The scene
  // starts with play shown.
  const ui::Place bottom{{0.5f, 0}, {0, 30}, {480, 112}};
  platform::Button* play = ui::button(scene, c, "Play", bottom, "出战  PLAY", ui::kGood, 44);
  platform::Button* unlock = videoButton(scene, c, "Unlock", bottom, "观看视频解锁  UNLOCK", 34);
  unlock->gameObject().setActive(false);

  // The component receives the two button objects themselves, so it can swap them by switching one
  // on and the other off.
  selection->playBtn = &play->gameObject();
  selection->unlockBtn = &unlock->gameObject();
  play->onClick.add(selection, &CameraController_KP::_Selected);
  unlock->onClick.add(selection, &CameraController_KP::WatchVideo);
  next->onClick.add(selection, &CameraController_KP::_next);
  previous->onClick.add(selection, &CameraController_KP::_previous);
  back->onClick.add(selection, &CameraController_KP::_back);
}

}  // namespace content
