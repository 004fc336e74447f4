// "MainMenu3": the emblem that flickers, the title, Play, the host's service buttons (hidden until
// the channel shows them), exit, the in-scene privacy text and the exit dialog.
#include "content/Scenes.h"
#include "content/Sounds.h"
#include "content/UiKit.h"
#include "content/frontend/FrontendArt.h"
#include "content/frontend/SelectionWidgets.h"
#include "frontend/MainMenu_KP.h"
#include "frontend/privacypolicy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

namespace content {
namespace {

constexpr const char* kPrivacyText =
    "隐私政策\n"
    "本游戏只在您的设备上保存游戏进度（已开放的任务、关卡和机器人），不收集、不上传任何个人信息。"
    "广告与客服由应用宿主提供，其处理方式以宿主的隐私协议为准。\n\n"
    "Privacy policy\n"
    "The game keeps only your progress (open missions, levels and robots) on this device and "
    "collects or uploads no personal data. Adverts and customer service come from the app's "
    "host, whose privacy agreement applies to them.";

}  // namespace

void buildMainMenuScene(platform::Scene& scene) {
  using namespace content::frontend;
  using platform::Color;
  menuCamera(scene);
  keepMenuMusic(scene);
  platform::GameObject* canvas = ui::canvas(scene, "Canvas", 0);
  platform::Transform& c = canvas->transform();
  backdrop(scene, c, "Background");

  platform::GameObject* menuObject = screenObject(scene, "MainMenu");
  auto* menu = menuObject->addComponent<MainMenu_KP>();
  auto* policy = scene.createObject("PrivacyPolicy")->addComponent<privacypolicy>();

  // The emblem on the left, the title and Play on the right.
  platform::GameObject* emblem = scene.createObject("Emblem", &c);
  platform::RectTransform::ensure(*emblem).anchorAt({0.5f, 0.5f}, {-330, 20}, {320, 320});
  auto* picture = emblem->addComponent<platform::Image>();
  picture->sprite = menuPictures().front();
  picture->preserveAspect = true;
  picture->raycastTarget = false;

  ui::text(scene, c, "Title", {{0.5f, 0.5f}, {230, 200}, {640, 120}}, "IRONFORM", 104);
  platform::Text* subtitleText =
      ui::text(scene, c, "Subtitle", {{0.5f, 0.5f}, {230, 112}, {640, 56}},
               "钢铁变形 · 城市突击   Transform and strike", 30, platform::TextAnchor::MiddleCenter,
               ui::kDimText);
  subtitleText->wrap = false;
  platform::GameObject* subtitle = &subtitleText->gameObject();
  platform::Button* play = ui::button(scene, c, "Play", {{0.5f, 0.5f}, {230, -30}, {440, 124}},
                                      "开始游戏  PLAY", ui::kGood, 46);

  // The service row along the bottom edge, narrow enough for 4:3 screens.
  const ui::Place row{{0.5f, 0}, {0, 30}, {230, 96}};
  auto servicePlace = [&row](float x) {
    return ui::Place{row.anchor, {x, row.position.y}, row.size};
  };
  platform::Button* more =
      ui::button(scene, c, "More", servicePlace(-375), "更多游戏", ui::kButton, 34);
  platform::Button* kefu =
      ui::button(scene, c, "KeFu", servicePlace(-125), "联系客服", ui::kButton, 34);
  platform::Button* privacy =
      ui::button(scene, c, "Privacy", servicePlace(125), "隐私协议", ui::kButton, 34);
  platform::Button* exit =
      ui::button(scene, c, "Exit", servicePlace(375), "退出  EXIT", ui::kBad, 34);
  // Hidden until the host's channel shows them; an unknown channel leaves them hidden.
  for (platform::Button* b : {more, kefu, privacy}) b->gameObject().setActive(false);

  // The in-scene privacy text, opened from the top-left corner: an opaque dialog over the whole
  // menu, the corner button and the service row included, closed by the button at its foot.
  platform::Button* policyLink = ui::button(
      scene, c, "PolicyLink",
      {ui::kCornerButton.anchor, ui::kCornerButton.position, {230, ui::kCornerButton.size.y}},
      "隐私政策", ui::kButton, 32);
  constexpr float kPolicyEdge = 26, kCloseHeight = 88;
  platform::GameObject* policyText = ui::framedDialog(
      scene, c, "PrivacyText", 0, kPolicyEdge, kPolicyEdge, ui::kAccent, "隐私政策  PRIVACY");
  platform::Transform& policyPanel = *policyText->transform().find("Panel");
  policyPanel.gameObject().getComponent<platform::Image>()->color.a = 1;
  // Sides as a share of the width: past the menu's title on 4:3, clear of the edge on 20:9.
  platform::RectTransform& policyRect = platform::RectTransform::ensure(policyPanel.gameObject());
  policyRect.anchorMin.x = 0.031f;
  policyRect.anchorMax.x = 0.969f;
  policyRect.sizeDelta.x = 0;
  platform::Text* policyBody = ui::text(scene, policyPanel, "Body", {}, kPrivacyText,
                                        ui::kSmallestText, platform::TextAnchor::UpperLeft);
  policyBody->bestFit = true;  // larger where the screen has room
  policyBody->bestFitMaxSize = 32;
  policyBody->bestFitMinSize = ui::kSmallestText;
  platform::RectTransform& bodyRect = platform::RectTransform::ensure(policyBody->gameObject());
  bodyRect.stretch();
  bodyRect.sizeDelta = {-80, -(100 + kCloseHeight + 36)};
  bodyRect.anchoredPosition = {0, (kCloseHeight + 36 - 100) * 0.5f};
  policyText->setActive(false);
  platform::Button* policyClose =
      ui::button(scene, c, "PrivacyClose", {{0.5f, 0}, {0, kPolicyEdge + 18}, {260, kCloseHeight}},
                 "关闭  CLOSE", ui::kBad, 34);
  policyClose->gameObject().setActive(false);

  // The exit dialog; nothing in the menu opens it.
  platform::GameObject* dialog =
      ui::dialog(scene, c, "ExitDialog", {720, 380}, ui::kBad, "退出游戏  EXIT");
  platform::Transform& panel = *dialog->transform().find("Panel");
  ui::text(scene, panel, "Question", {{0.5f, 0.5f}, {0, 10}, {640, 60}},
           "确定要退出吗？  Leave the game?", 34);
  platform::Button* yes =
      ui::button(scene, panel, "Yes", {{0.5f, 0}, {-150, 30}, {240, 96}}, "是  YES", ui::kBad, 36);
  platform::Button* no =
      ui::button(scene, panel, "No", {{0.5f, 0}, {150, 30}, {240, 96}}, "否  NO", ui::kButton, 36);
  dialog->setActive(false);

  menu->Background = menuPictures();
  menu->dialogexit = dialog;
  menu->play = &play->gameObject();
  menu->kefu = &kefu->gameObject();
  menu->exitbt = &exit->gameObject();
  menu->more = &more->gameObject();
  menu->privacy = &privacy->gameObject();
  menu->playerobj1 = emblem;
  menu->playerobj2 = subtitle;
  menu->buttonSound = sounds::click();

  policy->scrollview = policyText;
  policy->crossbt = &policyClose->gameObject();
  policy->privacyButton = &policyLink->gameObject();

  play->onClick.add(menu, &MainMenu_KP::Play);
  more->onClick.add(menu, &MainMenu_KP::MoreApps);
  kefu->onClick.add(menu, &MainMenu_KP::RateUs);
  privacy->onClick.add(menu, &MainMenu_KP::Privacy);
  exit->onClick.add(menu, &MainMenu_KP::Exit);
  yes->onClick.add(menu, &MainMenu_KP::ButtonYes);
  no->onClick.add(menu, &MainMenu_KP::ButtonNo);
  policyLink->onClick.add(policy, &privacypolicy::OnPrivacyButtonClicked);
  policyClose->onClick.add(policy, &privacypolicy::OnExitButtonClicked);
}

}  // namespace content
