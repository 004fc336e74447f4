// Set-up checks: what a component's scene-set fields miss is logged once, with the object's path,
// when its scene or template copy is built, and play goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Template.h"
#include "platform/runtime/Runtime.h"

namespace setup_test {

using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Needs a target and at least two waypoints, none of them null.
struct Patrol : Component {
  // Raw pointers to objects the scene owns. Both fields start empty, so a patrol whose fill does
  // nothing fails both checks.
  GameObject* target = nullptr;
  std::vector<GameObject*> waypoints;
  // Counts the frames this component has run, which shows that a patrol reported as incomplete is
  // still updated.
  int updates = 0;
  void update() override { ++updates; }
  void checkSetup(SetupCheck& check) const override {
    // The order of these calls is the order of the names in the logged line. Both findings share
    // one line, as in "missing target, waypoints (holds 0, needs 2)".
    check.require(target, "target");
    // Too few entries are reported as a count, while a null entry in a long enough list is
    // reported by its index.
    check.requireFilled(waypoints, "waypoints", 2);
  }
};

class SetupCheckTest : public ::testing::Test {
 protected:
  // "Squad/Leader" carries the patrol; `fill` sets its fields.
  static GameObject* squad(Scene& scene, void (*fill)(Patrol&, GameObject& squad)) {
    GameObject* root = scene.createObject("Squad");
    GameObject* leader = scene.createObject("Leader", &root->transform());
    // The fields are set only after addComponent returns, so the check has to wait until the whole
    // build function is done. Run any earlier, it would report the complete case too.
    fill(*leader->addComponent<Patrol>(), *root);
    return root;
  }
  // Keeps only the set-up lines, so whatever else the engine logs cannot upset the exact matches
  // in the tests.
  std::vector<std::string> setupLines() const {
    std::vector<std::string> out;
    for (const std::string& line : log.lines())
      if (line.starts_with("set-up: ")) out.push_back(line);
    return out;
  }

  // Members are built in this order and destroyed in reverse, so the capture is in place before
  // the runtime starts and outlasts it. The engine reference needs the runtime to exist first.
  LogCapture log;
  Runtime runtime;
  Engine& engine = runtime.engine();
};

struct Case {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything and work only on
  // their two arguments.
  void (*fill)(Patrol&, GameObject& squad);
  const char* line;  // null: nothing reported
};

const Case kCases[] = {
    {"complete",
     [](Patrol& p, GameObject& s) {
       p.target = &s;
       // The same object twice satisfies the minimum of two: entries are counted, not compared.
       p.waypoints = {&s, &s};
     },
     nullptr},
    {"everything_missing", [](Patrol&, GameObject&) {},
     "set-up: Squad/Leader: setup_test::Patrol is missing target, waypoints (holds 0, needs 2)"},
    {"short_list",
     [](Patrol& p, GameObject& s) {
       p.target = &s;
       p.waypoints = {&s};
     },
     "set-up: Squad/Leader: setup_test::Patrol is missing waypoints (holds 1, needs 2)"},
    {"null_in_list",
     [](Patrol& p, GameObject& s) {
       p.target = &s;
       // Three entries meet the minimum of two, so only the null one is reported, with its index
       // counted from zero.
       p.waypoints = {&s, nullptr, &s};
     },
     "set-up: Squad/Leader: setup_test::Patrol is missing waypoints[1]"},
};

class SetupCases : public SetupCheckTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SetupCases, ASceneFromTheListReportsOnceWhenBuiltAndPlaysOn) {
  const Case& c = GetParam();
  runtime.scenes().add("field", [&c](Scene& scene) { squad(scene, c.fill); });
  runtime.scenes().load("field");
  // Exactly three updates are expected from three frames, so the very first frame must already run
  // the patrol. The later frames would also expose a report that repeats.
  for (int i = 0; i < 3; ++i) engine.frame(0.02f);
  if (c.line)
    EXPECT_THAT(setupLines(), ElementsAre(c.line));
  else
    EXPECT_THAT(setupLines(), IsEmpty());
  GameObject* leader = GameObject::find("Leader");
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->getComponent<Patrol>()->updates, 3);
}

TEST_P(SetupCases, ATemplateCopyReportsEachTimeOneIsMade) {
  const Case& c = GetParam();
  // The copies need an active scene that has finished building, since one made during a build is
  // not reported separately.
  engine.replaceActiveScene("field", 0, nullptr);
  const Template unit{"squad", [&c](Scene& scene) { return squad(scene, c.fill); }};
  instantiate(unit);
  instantiate(unit);
  if (c.line)
    EXPECT_THAT(setupLines(), ElementsAre(c.line, c.line));
  else
    EXPECT_THAT(setupLines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fields, SetupCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupCheckTest, ACopyMadeWhileItsSceneIsBuiltIsReportedWithTheSceneOnly) {
  const Template unit{"squad",
                      [](Scene& scene) { return squad(scene, [](Patrol&, GameObject&) {}); }};
  // The copy's own report and the scene's would make two lines for one patrol. Exactly one is
  // expected.
  runtime.scenes().add("field", [&unit](Scene&) { instantiate(unit); });
  runtime.scenes().load("field");
  engine.frame(0.02f);
  EXPECT_EQ(setupLines().size(), 1u);
}

// A check that must look at what a template makes builds it in a scene that never wakes.
TEST_F(SetupCheckTest, ATemplateBuiltInADormantSceneNeverRunsAndGoesWithIt) {
  struct Counted : Component {
    // Points at a counter in the test body, because the component is already gone when the total
    // is read.
    int* hooks = nullptr;
    void awake() override { ++*hooks; }
    void onEnable() override { ++*hooks; }
    void update() override { ++*hooks; }
    void onDestroy() override { ++*hooks; }
  };
  int hooks = 0;
  {
    auto sketch = Scene::makeDormant("look");
    GameObject* root = sketch->createObject("Squad");
    root->addComponent<Counted>()->hooks = &hooks;
    ASSERT_TRUE(sketch->building());
    EXPECT_FALSE(root->activeInHierarchy());
    // The sketch is still alive here, so a frame that reached dormant scenes would raise the
    // count.
    engine.frame(0.02f);
  }
  // Read after the inner block has released the sketch, so zero also rules out onDestroy.
  EXPECT_EQ(hooks, 0);
}

}  // namespace setup_test
