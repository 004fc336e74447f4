// The in-level controller's start-up: the level table, the HUD texts, what each level index
// activates, where the robot starts, the hint buttons, the statement panel and the kill cap.
#include <gmock/gmock.h>

#include <optional>

#include "platform/core/SetupCheck.h"
#include "player/Carflycontroler.h"
#include "player/Roboflycontroler.h"
#include "state/GlobalScripts.h"
#include "tests/mission/MissionRig.h"

namespace gametest {
namespace {

using platform::Time;

// Checks what the controller makes of a level index at start-up, then its timers, its kill cap and
// a restart. Each table row is run through startLevel, and the texts, the active objects and the
// robot's place are compared with the row. Two tests build small scenes of their own to see how
// missing references are reported, and the timer tests stop just before and just after a deadline.
// The kill count, the fly mode and the level index are static and outlast a scene, so some tests
// leave stale values in them on purpose.
struct LevelCase {
  int level;
  int target;
  const char* order;
  const char* caption;
  const char* counter;
  const char* statement;  // null: the scene's text stays
  bool hasContent;        // its level root, target group and start point are used
  bool snake, car;
  bool rootBeforeStatement;  // the level root comes up before the statement is written
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level index " << c.level; }

// The caption shows the index plus one, so -1 reads "Level 0" and 9 reads "Level 10". Indexes 0 to
// 4 have content; 5 and 9 have only a target, 20 and 40 droids; -1 and 10 fall outside the targets
// and get 0, which also makes the counter "0/0".
const LevelCase kLevels[] = {
    {-1, 0, "Shoot 0 Droids", "Level 0", "0/0", nullptr, false, false, true, false},
    {0, 2, "Shoot 2 Droids", "Level 1", "0/2",
     "敌人向我们发动了攻击，你是我们唯一的希望…使用你的机器人力量来打败敌人", true, true, true,
     false},
    {1, 3, "Shoot 3 Droids", "Level 2", "0/3", "恭喜你解锁了机器人能力…使用这个能力摧毁敌人", true,
     false, true, false},
    {2, 3, "Shoot 3 Droids", "Level 3", "0/3",
     "现在你有了快速汽车(装备火炮)的能力，攻击并摧毁敌人的坦克", true, false, false, false},
    {3, 4, "Shoot 4 Droids", "Level 4", "0/4",
     "你已经解锁了所有能力，明智利用自身能力击败所有敌方机器人吧", true, false, false, true},
    {4, 3, "Shoot 3 Droids", "Level 5", "0/3", "解决最先进的AI机械机器人并阻止敌人的入侵", true,
     false, false, true},
    {5, 20, "Shoot 20 Droids", "Level 6", "0/20", nullptr, false, false, false, false},
    {9, 40, "Shoot 40 Droids", "Level 10", "0/40", nullptr, false, false, false, false},
    {10, 0, "Shoot 0 Droids", "Level 11", "0/0", nullptr, false, false, false, false},
};

class LevelSetup : public MissionTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelSetup, SetsTargetTextsContentAndStart) {
  const LevelCase& c = GetParam();
  // Both statics are dirtied before the level starts, so the 0 and false expected below can only
  // come from the start-up itself.
  RoboTransformControler_KP::carshitcount = 9;  // left over from an earlier level
  RoboTransformControler_KP::flymode = true;
  startLevel(c.level);

  EXPECT_EQ(rig.controller->totalcarhit, c.target);
  EXPECT_EQ(rig.order->text(), c.order);
  EXPECT_EQ(rig.caption->text(), c.caption);
  EXPECT_EQ(rig.counter->text(), c.counter);
  // A null statement in the row means the controller must not touch the text the scene was built
  // with.
  EXPECT_EQ(rig.statement->text(), c.statement ? c.statement : kStatementAsBuilt);
  EXPECT_TRUE(log.contains("Currlevelindex" + std::to_string(c.level)));
  EXPECT_EQ(RoboTransformControler_KP::carshitcount, 0);
  EXPECT_FALSE(RoboTransformControler_KP::flymode);

  for (int i = 0; i < 5; ++i) {
    // For index 3 this is true only at i = 3; for an index without content it is false five times,
    // so a root or group left active by mistake is caught as well.
    const bool mine = c.hasContent && i == c.level;
    EXPECT_EQ(rig.levels[static_cast<size_t>(i)]->activeSelf(), mine) << "level root " << i;
    EXPECT_EQ(rig.targets[static_cast<size_t>(i)]->activeSelf(), mine) << "target group " << i;
  }
  if (c.hasContent) {
    const platform::Vector3 p = rig.robot->transform().position();
    EXPECT_NEAR(p.x, startPosition(c.level).x, 1e-4f);
    EXPECT_NEAR(p.z, startPosition(c.level).z, 1e-4f);
    EXPECT_NEAR(rig.robot->transform().eulerAngles().y, startYaw(c.level), 1e-3f);
    // The probe keeps the statement text as it stood when the level root came up, which shows the
    // order of the two steps: rows 3 and 4 expect the built text, rows 0 to 2 the level's own.
    const ActivationProbe& probe = *rig.levelProbes[static_cast<size_t>(c.level)];
    EXPECT_EQ(probe.seen, c.rootBeforeStatement ? kStatementAsBuilt : c.statement);
  } else {
    // Without content there is no start point to go to, so the robot stays at the origin.
    EXPECT_EQ(rig.robot->transform().position(), platform::Vector3(0));
  }
  EXPECT_EQ(rig.snake->activeSelf(), c.snake);
  EXPECT_EQ(rig.car->activeSelf(), c.car);

  // The robot is the current form and the land button is hidden.
  EXPECT_EQ(rig.controller->getcurrent_objplayer(), rig.robot);
  EXPECT_FALSE(rig.land->activeSelf());
  EXPECT_TRUE(rig.fly->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(ByIndex, LevelSetup, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so -1 becomes "minus1" and 10 becomes "level10".
                           const int l = info.param.level;
                           return l < 0 ? "minus" + std::to_string(-l)
                                        : "level" + std::to_string(l);
                         });

using ControllerTest = MissionTest;

TEST_F(ControllerTest, ArraysShorterThanTheSceneNeedsAreReportedAndDoNotFault) {
  // Set before the load, because the controller reads the index as it starts; the target of 4
  // expected below is that of index 3, and it must be set even with no arrays filled.
  GlobalScripts::CurrLevelIndex = 3;
  RoboTransformControler_KP* controller = nullptr;
  runtime.scenes().add("bare", [&](platform::Scene& scene) {
    // The component is added with nothing assigned, so its arrays are empty and its references
    // null.
    controller = scene.createObject("Controller")->addComponent<RoboTransformControler_KP>();
  });
  runtime.scenes().load("bare");
  frame();
  // One line for the controller, naming the short arrays among what is missing.
  using ::testing::StartsWith;
  // The whole report has to be a single log line, however many things are missing.
  EXPECT_THAT(log.lines(), ::testing::Contains(StartsWith("set-up: ")).Times(1));
  EXPECT_THAT(
      log.lines(),
      ::testing::Contains(::testing::AllOf(
          ::testing::StartsWith("set-up: Controller: RoboTransformControler_KP is missing "),
          ::testing::HasSubstr("Levels (holds 0, needs 5)"),
          ::testing::HasSubstr("players (holds 0, needs 5)"))));
  EXPECT_EQ(controller->totalcarhit, 4);
  EXPECT_EQ(controller->getcurrent_objplayer(), nullptr);
  // Six seconds go past the statement's five and the shorter delays, so each of them comes due
  // with nothing to act on.
  run(6);  // the statement sequence and the delayed calls run against missing references
}

TEST_F(ControllerTest, AFormWithoutItsRocketNozzleOrFlightMoverIsReported) {
  RoboTransformControler_KP* controller = nullptr;
  runtime.scenes().add("forms", [&](platform::Scene& scene) {
    controller = scene.createObject("Controller")->addComponent<RoboTransformControler_KP>();
    platform::GameObject* robot = scene.createObject("robot");
    scene.createObject("rocketnozzle", &robot->transform());
    robot->addComponent<player::Roboflycontroler>();
    platform::GameObject* leopard = scene.createObject("leopard");  // its mover, no nozzle
    leopard->addComponent<player::Carflycontroler>();
    platform::GameObject* bike = scene.createObject("bike");  // a nozzle, no mover
    scene.createObject("rocketnozzle", &bike->transform());
    // The robot is complete, while the other two each lack one part. The place in this list is the
    // number in the report, so the leopard is players[1] and the bike players[2].
    controller->players = {robot, leopard, bike};
  });
  runtime.scenes().load("forms");
  frame();
  ASSERT_NE(controller, nullptr);
  // Calling the check directly gives the missing parts as separate entries, which can be matched
  // whole.
  platform::SetupCheck check;
  controller->checkSetup(check);
  using ::testing::HasSubstr;
  EXPECT_THAT(check.missing(), ::testing::Contains("players[1] (leopard) rocketnozzle"));
  EXPECT_THAT(check.missing(), ::testing::Contains("players[2] (bike) flight mover"));
  // The robot must not appear at all, while for the bike only a missing nozzle is ruled out, since
  // its missing mover is expected above.
  EXPECT_THAT(check.missing(), ::testing::Not(::testing::Contains(HasSubstr("(robot)"))));
  EXPECT_THAT(check.missing(),
              ::testing::Not(::testing::Contains(HasSubstr("bike) rocketnozzle"))));
}

TEST_F(ControllerTest, StatementPanelStaysFiveSecondsOfGameTimeAndWhileFrozen) {
  startLevel(0);
  EXPECT_TRUE(rig.statementPanel->activeSelf());
  run(2);
  Time::timeScale = 0;
  run(20, 0.25f);  // real time passes, game time stands
  EXPECT_TRUE(rig.statementPanel->activeSelf());
  Time::timeScale = 1;
  // The frozen stretch counts for nothing: 2 seconds before it and 2.9 after make 4.9, so the
  // panel is still up, and the next 0.2 carries it past 5.
  run(2.9f);
  EXPECT_TRUE(rig.statementPanel->activeSelf());
  run(0.2f);
  EXPECT_FALSE(rig.statementPanel->activeSelf());
}

TEST_F(ControllerTest, DrivingPanelGoesAfterOneSecond) {
  startLevel(0);
  // 0.9 and then 1.1 seconds lie on either side of the one second deadline.
  run(0.9f);
  EXPECT_TRUE(rig.drivePanel->activeSelf());
  run(0.2f);
  EXPECT_FALSE(rig.drivePanel->activeSelf());
}

TEST_F(ControllerTest, KillCounterNeverReadsMoreThanTheTargetFromTheNextFrame) {
  startLevel(0);  // target 2
  RoboTransformControler_KP::carshitcount = 3;
  // The cap is applied while a frame runs, so the 3 stands until here and then drops to the target
  // of 2.
  frame();
  EXPECT_EQ(RoboTransformControler_KP::carshitcount, 2);
  RoboTransformControler_KP::carshitcount = 1;
  frame();
  EXPECT_EQ(RoboTransformControler_KP::carshitcount, 1);  // below the target it is left alone
}

TEST_F(ControllerTest, HintShowsTwoSecondsAfterTheFirstPressEvenWhenPressedTwice) {
  startLevel(0);
  rig.controller->TextSnake();
  EXPECT_TRUE(rig.hint1->activeSelf());
  run(1);
  // Pressed again one second in. The check comes 2.05 seconds after the first press and only 1.05
  // after this one, so a second press that restarted the delay would leave the hint showing.
  rig.controller->TextSnake();
  run(1.05f);
  EXPECT_FALSE(rig.hint1->activeSelf());
  // The second hint is timed from its own press, not from those of the first.
  rig.controller->TextCar();
  EXPECT_TRUE(rig.hint2->activeSelf());
  run(2.05f);
  EXPECT_FALSE(rig.hint2->activeSelf());
}

TEST_F(ControllerTest, RestartStartsTheLevelAfreshWhateverTheSharedCountersHeld) {
  startLevel(1);
  RoboTransformControler_KP::carshitcount = 3;
  RoboTransformControler_KP::flymode = true;
  rig.dialogs->Dia_Success();  // freezes time
  rig.dialogs->Btn_Restart();
  // Game time must run again as soon as the button is pressed, before the reload has happened.
  EXPECT_EQ(Time::timeScale, 1);
  frame();  // the reload happens at the start of this frame
  EXPECT_EQ(RoboTransformControler_KP::carshitcount, 0);
  EXPECT_FALSE(RoboTransformControler_KP::flymode);
  // The index has to survive the reload, because it is what makes level 1 start again with its
  // target of 3.
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 1);
  EXPECT_EQ(rig.counter->text(), "0/3");
  EXPECT_FALSE(rig.success->activeSelf());
}

}  // namespace
}  // namespace gametest
