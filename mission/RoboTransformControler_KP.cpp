#include "mission/RoboTransformControler_KP.h"

#include <iterator>
#include <string>
#include <string_view>

#include "mission/SceneRefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "state/GlobalScripts.h"

namespace {

struct LevelEntry {
  int32_t target;
  const char* statement;  // null: the scene's text stays
};

// Kill target and statement by level index; indices 5 to 9 have a target but no content.
constexpr LevelEntry kLevelTable[] = {
    {2, "敌人向我们发动了攻击，你是我们唯一的希望…使用你的机器人力量来打败敌人"},
    {3, "恭喜你解锁了机器人能力…使用这个能力摧毁敌人"},
    {3, "现在你有了快速汽车(装备火炮)的能力，攻击并摧毁敌人的坦克"},
    {4, "你已经解锁了所有能力，明智利用自身能力击败所有敌方机器人吧"},
    {3, "解决最先进的AI机械机器人并阻止敌人的入侵"},
    {20, nullptr},
    {25, nullptr},
    {30, nullptr},
    {35, nullptr},
    {40, nullptr},
};
constexpr int kLevelCount = static_cast<int>(std::size(kLevelTable));
constexpr int kLevelsWithContent = 5;

void setText(platform::Text* text, std::string_view value) {
  if (text) text->setText(value);
}

void requireAtLeast(const platform::GameObject& owner,
                    const std::vector<platform::GameObject*>& list, std::size_t needed,
                    std::string_view field) {
  if (list.size() >= needed) return;
  platform::Log::warning("set-up: " + owner.path() + ": RoboTransformControler_KP." +
                         std::string(field) + " holds " + std::to_string(list.size()) +
                         " elements, needs " + std::to_string(needed));
}

}  // namespace

void RoboTransformControler_KP::awake() {
  requireAtLeast(gameObject(), Levels, kLevelsWithContent, "Levels");
  requireAtLeast(gameObject(), Playerpos, kLevelsWithContent, "Playerpos");
  requireAtLeast(gameObject(), targets, kLevelsWithContent, "targets");
  requireAtLeast(gameObject(), players, 5, "players");
  requireAtLeast(gameObject(), playercams, 2, "playercams");
  requireAtLeast(gameObject(), playercanvas, 2, "playercanvas");
  requireAtLeast(gameObject(), flyuibtns, 2, "flyuibtns");
}

void RoboTransformControler_KP::start() {
  Invoke(&RoboTransformControler_KP::Transformmaton, 2);
  Show1();
  Show2();
  totalcarhit = 0;
  carshitcount = 0;
  flymode = false;
  current_obj = mission::element(players, 0);
  mission::setActive(mission::element(flyuibtns, 1), false);
  platform::Log::line("Currlevelindex" + std::to_string(GlobalScripts::CurrLevelIndex));
  levelselection();
  settext();
  StartSequence(&RoboTransformControler_KP::MissionStatement);
  Invoke(&RoboTransformControler_KP::offplayerrcccanvas, 1);
}

void RoboTransformControler_KP::update() {
  if (flymode) tiltFromJoystick();
  if (carshitcount >= totalcarhit) carshitcount = totalcarhit;
}

void RoboTransformControler_KP::levelselection() {
  const int i = GlobalScripts::CurrLevelIndex;
  if (i < 0 || i >= kLevelCount) return;  // the target stays 0 and nothing is activated
  const LevelEntry& level = kLevelTable[i];
  totalcarhit = level.target;
  if (i >= kLevelsWithContent) return;

  if (i <= 2) {
    setText(statement, level.statement);
    mission::setActive(mission::element(targets, i), true);
    mission::setActive(mission::element(Levels, i), true);
  } else {
    // Levels 3 and 4 activate their root before the statement is set.
    mission::setActive(mission::element(Levels, i), true);
    setText(statement, level.statement);
    mission::setActive(mission::element(targets, i), true);
  }
  platform::GameObject* start = mission::element(Playerpos, i);
  if (current_obj && start) {
    current_obj->transform().setPosition(start->transform().position());
    current_obj->transform().setRotation(start->transform().rotation());
  }
}

void RoboTransformControler_KP::settext() {
  const int i = GlobalScripts::CurrLevelIndex;
  setText(totalstatementtext, "Shoot " + std::to_string(totalcarhit) + " Droids");
  // i + 1 in 64 bits, so that the largest index cannot overflow.
  setText(leveltext, "Level " + std::to_string(static_cast<int64_t>(i) + 1));
  setText(TotalCarstext, std::to_string(carshitcount) + "/" + std::to_string(totalcarhit));
}

platform::Sequence RoboTransformControler_KP::MissionStatement() {
  mission::setActive(missionStatement, true);
  co_await platform::WaitSeconds{5};
  mission::setActive(missionStatement, false);
}

void RoboTransformControler_KP::Show1() {
  if (GlobalScripts::CurrLevelIndex == 0) mission::setActive(Snakebtn, true);
}

void RoboTransformControler_KP::Show2() {
  if (GlobalScripts::CurrLevelIndex <= 1) mission::setActive(Carbtn, true);
}

void RoboTransformControler_KP::TextSnake() {
  StartSequence(&RoboTransformControler_KP::ShowText1);
}

void RoboTransformControler_KP::TextCar() { StartSequence(&RoboTransformControler_KP::ShowText2); }

platform::Sequence RoboTransformControler_KP::ShowText1() {
  mission::setActive(showText1, true);
  co_await platform::WaitSeconds{2};
  mission::setActive(showText1, false);
}

platform::Sequence RoboTransformControler_KP::ShowText2() {
  mission::setActive(showText2, true);
  co_await platform::WaitSeconds{2};
  mission::setActive(showText2, false);
}

void RoboTransformControler_KP::offplayerrcccanvas() {
  mission::setActive(mission::element(playercanvas, 0), false);
}

platform::GameObject* RoboTransformControler_KP::getcurrent_objplayer() { return current_obj; }

// --- Filled in by the form switching ---------------------------------------------------------

void RoboTransformControler_KP::Transformmaton() {}
void RoboTransformControler_KP::start_transformationto_Obj(std::string) {}
void RoboTransformControler_KP::transform_robotoobj(std::string) {}
void RoboTransformControler_KP::transform_objto_obj(std::string) {}
platform::Sequence RoboTransformControler_KP::starttransformation(std::string) { co_return; }
platform::Sequence RoboTransformControler_KP::starttransformation2(std::string) { co_return; }
void RoboTransformControler_KP::playtransformsound() {}
void RoboTransformControler_KP::off_heliplanetext() {}

// --- Filled in by the fly mode ---------------------------------------------------------------

void RoboTransformControler_KP::onflymode(bool) {}
void RoboTransformControler_KP::off_alltranslate() {}
void RoboTransformControler_KP::off_playeruptranslate() {}
void RoboTransformControler_KP::off_playertranslate() {}
void RoboTransformControler_KP::tiltFromJoystick() {}

// --- Filled in by the weapons and the hit counting -------------------------------------------

void RoboTransformControler_KP::onfire() {}
void RoboTransformControler_KP::onfirewithweaponsystem() {}
void RoboTransformControler_KP::updatecarhittext() {}
