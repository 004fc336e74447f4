// The mission intro: the start button's hand-over, the statement sequence of `missionstart`, and
// the cut camera tour of Start_game with its statement chosen by the scene's list position.
#include "mission/Start_game.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneManager.h"
#include "state/GlobalScripts.h"
#include "tests/mission/MissionRig.h"

namespace gametest {
namespace {

using platform::Time;

using Intro = MissionTest;

// The back key is pressed twice around one frame to pin the order within it: input is handled
// before the start button's sequence resumes, so the first press finds `again` still set and the
// second finds it cleared.
TEST_F(Intro, StartButtonHandsOverAndArmsTheBackKeyOnALaterFrame) {
  startLevel(0);
  const int before = clicks();
  rig.intro->StartMission();
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_FALSE(rig.missionDialog->activeSelf());
  EXPECT_TRUE(rig.timer->enabled());
  EXPECT_TRUE(rig.follow->enabled());
  // The camera goes to the robot's own camera point at distance 20 and height 10, while the tour
  // below ends with 11 and 5 on the main view.
  EXPECT_EQ(rig.follow->targetTransform(), &rig.robotCam->transform());
  EXPECT_EQ(rig.follow->distance, 20);
  EXPECT_EQ(rig.follow->height, 10);
  EXPECT_TRUE(rig.pauseButton->activeSelf() && rig.timebg->activeSelf() &&
              rig.controls->activeSelf());
  EXPECT_TRUE(startmission::again);

  // The back key in the next frame comes before `mission` resumes: it only clicks.
  pressBack();
  frame();
  EXPECT_FALSE(rig.paused->activeSelf());
  EXPECT_FALSE(startmission::again);  // `mission` resumed at the end of that frame

  pressBack();
  frame();
  EXPECT_TRUE(rig.paused->activeSelf());
  EXPECT_EQ(Time::timeScale, 0);
}

struct StatementCase {
  int level;
  const char* text;  // null: the panel's text stays
};

void PrintTo(const StatementCase& c, std::ostream* os) { *os << "level index " << c.level; }

// Levels may share a text, as 5 and 6 or 7 and 12 do. The rows for 15 and -1 lie past either end
// of the levels with a statement, and there the text already on the panel must stay.
const StatementCase kStatements[] = {
    {0,
     "Enemy Country launched the Strike against us…… Now they are attacking our cities……  Defend "
     "your city and "
     "save your country from destruction…. Shoot and destroy enemy cars before they cause more "
     "damage Use our "
     "Robot Technology to destroy Enemy cars."},
    {2,
     "You got the Advanced Armored Car Transform Technology . Now you can transform your robot "
     "into Armored Car.  "
     "New weapon system launched by enemy country, advanced humanoid robots have destroyed our "
     "city defenses, you "
     "have to destroy them Right Now……   Kill humanoid robots"},
    {4,
     "Latest Snake robot technology helped a lot to defend our city, do not relax here a new type "
     "of enemy weapon "
     "is coming in your way……  Shoot down Mech Robots…….."},
    {5, "Park Two Jeep on Truck"},
    {6, "Park Two Jeep on Truck"},
    {7, "Follow Arrow, Drive Truck to Destination"},
    {9, "Park Two Jeep on Parking Destination"},
    {11, "Park Two Limo on Truck"},
    {12, "Follow Arrow, Drive Truck to Destination"},
    {14, "Park Two Limo on Parking Destination"},
    {15, nullptr},
    {-1, nullptr},
};

class MissionStart : public MissionTest, public ::testing::WithParamInterface<StatementCase> {};

TEST_P(MissionStart, SetsTheLevelStatementAndShowsThePanelAfterTwoAndAHalfSeconds) {
  const StatementCase& c = GetParam();
  startLevel(c.level);
  // Hidden first, so that the panel can only be shown by the sequence.
  rig.missionDialog->setActive(false);
  rig.intro->StartSequence(&startmission::missionstart);
  // Checked with no frame run: StartSequence carries `missionstart` up to its first wait at once,
  // so the text is in place before the panel appears.
  EXPECT_EQ(rig.briefing->text(), c.text ? c.text : kBriefingAsBuilt);
  // 2.45 s and then 2.55 s enclose the 2.5 s wait with one short step on either side.
  run(2.45f);
  EXPECT_FALSE(rig.missionDialog->activeSelf());
  run(0.1f);
  EXPECT_TRUE(rig.missionDialog->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(ByLevel, MissionStart, ::testing::ValuesIn(kStatements));

// Start_game in a scene at each list position: the tour is cut in its first frame.
struct TourCase {
  int position;
  const char* text;  // null: the text stays
};

void PrintTo(const TourCase& c, std::ostream* os) { *os << "scene position " << c.position; }

// Builds its own runtime instead of using MissionTest, because the position of the scene in the
// list is what is tested.
class Tour : public ::testing::TestWithParam<TourCase> {
 protected:
  Tour() {
    platform::Prefs::install(&store);
    resetSharedFlags();
    // Eight scenes with the same contents, so a different statement can only come from the
    // position. The builder captures this fixture and refills its pointers, which are therefore
    // valid only once a scene has been built.
    for (int p = 0; p < 8; ++p)
      runtime.scenes().add("Scene " + std::to_string(p),
                           [this](platform::Scene& scene) { build(scene); });
  }
  // The destructor body runs before the members are destroyed, so the preferences let go of
  // `store` while it still exists.
  ~Tour() override { platform::Prefs::install(nullptr); }

  void build(platform::Scene& scene) {
    buildRig(scene, rig);
    tourObject = scene.createObject("Intro Tour");
    tour = tourObject->addComponent<Start_game>();
    dialog = scene.createObject("Tour Dialog");
    skip = scene.createObject("Skip Button");
    mainView = scene.createObject("Main View");
    tour->dialogmission = dialog;
    tour->animationstopbt = skip;
    tour->cam = &scene.createObject("Tour Camera")->transform();
    tour->maincam = &mainView->transform();
    // The tour writes to the rig's briefing text, so an untouched statement can be recognised by
    // kBriefingAsBuilt.
    tour->statementtxt = rig.briefing;
  }

  platform::MemoryPreferenceStore store;
  platform::Runtime runtime;
  platform::Engine& engine = runtime.engine();
  Rig rig;
  Start_game* tour = nullptr;
  platform::GameObject *tourObject = nullptr, *dialog = nullptr, *skip = nullptr,
                       *mainView = nullptr;
};

TEST_P(Tour, EndsInItsFirstFrameWithTheStatementOfTheScenePosition) {
  const TourCase& c = GetParam();
  runtime.scenes().load(c.position);
  // A single frame of 0.02 s: the tour must write its statement, hide its own objects and hand
  // over to play within it.
  engine.frame(0.02f);

  EXPECT_EQ(rig.briefing->text(), c.text ? c.text : kBriefingAsBuilt);
  // The tour switches off its own object, so the hand-over has to be complete by then; the timer,
  // the camera and the play controls are checked for that.
  EXPECT_FALSE(tourObject->activeSelf());
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_FALSE(skip->activeSelf());
  EXPECT_TRUE(rig.timer->enabled());
  EXPECT_TRUE(rig.follow->enabled());
  EXPECT_EQ(rig.follow->targetTransform(), &mainView->transform());
  EXPECT_EQ(rig.follow->distance, 11);
  EXPECT_EQ(rig.follow->height, 5);
  EXPECT_TRUE(rig.pauseButton->activeSelf() && rig.timebg->activeSelf() &&
              rig.controls->activeSelf());
  EXPECT_TRUE(startmission::again);  // the tour leaves the back key as it was

  // The countdown it enabled runs from the next frame.
  engine.frame(0.02f);
  // 06:40 is 6 × 60 + 40 = 400 seconds; one frame of 0.02 s is too short to change the displayed
  // time by a second.
  EXPECT_EQ(rig.countdown->text(), "06:40");
}

// Positions 2 to 6 have a statement, with 2, 3 and 4 sharing one. Positions 0, 1 and 7 lie on
// either side of them and keep the text as built.
INSTANTIATE_TEST_SUITE_P(ByPosition, Tour,
                         ::testing::Values(TourCase{0, nullptr}, TourCase{1, nullptr},
                                           TourCase{2, "Go Fight with Gangster"},
                                           TourCase{3, "Go Fight with Gangster"},
                                           TourCase{4, "Go Fight with Gangster"},
                                           TourCase{5, "Plant the bomb on the Army Jeep"},
                                           TourCase{6, "Plant the bomb on the Bridge"},
                                           TourCase{7, nullptr}));

}  // namespace
}  // namespace gametest
