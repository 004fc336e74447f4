// The dialogs that interrupt play: success, failure, time up, game over and pause, each a dark
// panel with a coloured header and large buttons bound to the dialog controller.
#include <string>

#include "content/UiKit.h"
#include "content/hud/CityHud.h"
#include "mission/GameDialogs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content::hud {
namespace {

using platform::GameObject;
using platform::Vector2;

// Below the HUD's counter panel on the shortest screens, clear of the bottom edge.
constexpr Vector2 kDialogSize{760, 400};
// Distance the panel is lowered from the position ui::dialog gives it; the sign is applied where
// it is used.
constexpr float kDialogDrop = 70;

// One button of a dialog. The operation is a pointer to a GameDialogs method without an object;
// makeDialog pairs it with the controller when it binds the click.
struct Choice {
  const char* name;
  const char* label;
  void (GameDialogs::*operation)();
  platform::Color color;
};

// Returns the dialog's root, already hidden. The order of `choices` is the buttons' order from
// left to right, and each button keeps the address of `dialogs`, so the controller must exist for
// as long as the buttons can be pressed.
GameObject* makeDialog(platform::Scene& scene, platform::Transform& canvas, GameDialogs& dialogs,
                       const char* name, platform::Color accent, const char* title,
                       const char* message, std::initializer_list<Choice> choices,
                       platform::Text** messageOut = nullptr) {
  GameObject* root = ui::dialog(scene, canvas, name, kDialogSize, accent, title);
  // Relies on ui::dialog naming its panel "Panel"; the result is used without a check, so the two
  // names must change together.
  platform::Transform& body = root->transform().find("Panel")->gameObject().transform();
  platform::RectTransform::ensure(body.gameObject()).anchoredPosition.y = -kDialogDrop;
  platform::Text* line = ui::text(scene, body, "Message", {{0.5f, 1}, {0, -100}, {700, 100}},
                                  message, 32, platform::TextAnchor::MiddleCenter);
  // Lets a caller keep the message line to rewrite it later; the others pass nothing.
  if (messageOut) *messageOut = line;
  const float spacing = 236;
  // Centres the row for any number of buttons: two start at −118 and end at 118, three stand at
  // −236, 0 and 236. Buttons are 216 wide, so 20 units separate them, and three span 688 of the
  // panel's 760.
  float x = -spacing * 0.5f * static_cast<float>(choices.size() - 1);
  for (const Choice& c : choices) {
    ui::button(scene, body, c.name, {{0.5f, 0}, {x, 34}, {216, 96}, {0.5f, 0}}, c.label, c.color,
               34)
        ->onClick.add(&dialogs, c.operation);
    x += spacing;
  }
  root->setActive(false);
  return root;
}

}  // namespace

Dialogs buildDialogs(platform::Scene& scene, GameDialogs& dialogs) {
  Dialogs d;
  // Order 10 against the HUD canvas's 0, so the dialogs lie above the HUD.
  GameObject* canvas = ui::canvas(scene, "Dialogs", 10);
  platform::Transform& c = canvas->transform();

  // Described once and copied into each dialog's list, so a label or action changed here changes
  // in every dialog that offers it.
  const Choice menu{"Menu Button", "MENU", &GameDialogs::Btn_Main, ui::kButton};
  const Choice restart{"Restart Button", "RESTART", &GameDialogs::Btn_Restart, ui::kButton};
  const Choice next{"Next Button", "NEXT", &GameDialogs::Btn_Next, ui::kGood};
  const Choice resume{"Resume Button", "RESUME", &GameDialogs::Btn_Resume, ui::kAccent};

  d.success = makeDialog(scene, c, dialogs, "Success Dialog", ui::kGood, "MISSION COMPLETE",
                         "The city is safe for now.", {menu, restart, next}, &d.completed);
  // The success dialog alone has a second line, so it is added here, on the same panel, instead of
  // through makeDialog. It becomes a child of the dialog and is hidden and shown with it.
  platform::Transform& successBody = d.success->transform().find("Panel")->gameObject().transform();
  d.finalTime =
      ui::text(scene, successBody, "Final Time", {{0.5f, 0}, {0, 140}, {700, 44}},
               "Time recorded: 0 Sec", 30, platform::TextAnchor::MiddleCenter, ui::kDimText);

  d.failed = makeDialog(scene, c, dialogs, "Failed Dialog", ui::kBad, "MISSION FAILED",
                        "Your robot has been destroyed.", {menu, restart});
  d.timesup = makeDialog(scene, c, dialogs, "Times Up Dialog", ui::kWarn, "TIME'S UP",
                         "The enemy got away this time.", {menu, restart});
  d.gameover = makeDialog(scene, c, dialogs, "Game Over Dialog", ui::kBad, "GAME OVER",
                          "Try again, pilot.", {menu, restart});
  d.paused = makeDialog(scene, c, dialogs, "Paused Dialog", ui::kAccent, "PAUSED",
                        "The battle waits for you.", {resume, menu, restart});
  return d;
}

}  // namespace content::hud
