// Every scene of the scene list, every level of the city and every template passes its
// components' set-up checks: no line names a scene-set field left unfilled.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "content/city/CityParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "tests/content/ContentFixture.h"

namespace {

using ::testing::Contains;
using ::testing::Not;
using ::testing::StartsWith;

using ContentSetup = contenttest::ContentTest;

TEST_F(ContentSetup, EverySceneOfTheListIsBuiltWithNothingMissing) {
  for (int position = 0; position < runtime.scenes().count(); ++position) {
    // Cleared before the load, so that a line found afterwards belongs to this scene and not to
    // the one before.
    log.clear();
    runtime.scenes().load(position);
    engine.frame(0.02f);
    // A load that left another scene current could also leave the log without set-up lines and
    // pass, so the position is settled before the log is read.
    ASSERT_EQ(runtime.scenes().currentPosition(), position);
    EXPECT_THAT(log.lines(), Not(Contains(StartsWith("set-up: "))))
        << runtime.scenes().nameAt(position);
  }
}

TEST_F(ContentSetup, EveryLevelOfTheCityIsBuiltWithNothingMissing) {
  for (int level = 0; level < 10; ++level) {
    log.clear();
    // Levels run from 0 to 9, and the message names the level because one test covers them all.
    loadCity(level);
    EXPECT_THAT(log.lines(), Not(Contains(StartsWith("set-up: ")))) << "level " << level;
  }
}

TEST_F(ContentSetup, EveryTemplateIsBuiltWithNothingMissing) {
  engine.replaceActiveScene("templates", -1, nullptr);
  for (int robot = 0; robot < 3; ++robot) {
    const content::city::CityTemplates templates =
        content::city::makeTemplates(content::city::makeMaterials(robot));
    for (const platform::Template* t : templates.all()) {
      // Cleared for each template, so that a failure is reported under the name of the template
      // that caused it.
      log.clear();
      platform::GameObject* copy = platform::instantiate(*t);
      // Stops the test here on null, because the copy is dereferenced below to destroy it.
      ASSERT_NE(copy, nullptr) << t->name;
      EXPECT_THAT(log.lines(), Not(Contains(StartsWith("set-up: ")))) << t->name;
      copy->destroy();
    }
    engine.frame(0.02f);
  }
}

}  // namespace
