// The player's forms as the city dresses them: every form wears the colour set the robot
// selection shows for the chosen robot and catches the rim light; enemies catch none.
#include <gtest/gtest.h>

#include <vector>

#include "content/city/CityParts.h"
#include "content/frontend/ShowcaseRobot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/content/ContentFixture.h"

namespace {

using PlayerLook = contenttest::ContentTest;

TEST_F(PlayerLook, EveryFormWearsTheSelectedRobotsColoursAndARimLight) {
  // The copies are made in a scene of the test's own, so no city level has to be loaded for them.
  engine.replaceActiveScene("forms", -1, nullptr);
  for (int robot = 0; robot < 3; ++robot) {
    SCOPED_TRACE(robot);
    // Materials and templates are made anew for each robot index, the same index that gives the
    // expected colour below.
    const content::city::CityTemplates t =
        content::city::makeTemplates(content::city::makeMaterials(robot));
    const platform::Color shown = content::frontend::robotColor(robot);
    const platform::Template* forms[] = {&t.forms.robot, &t.forms.leopard, &t.forms.bike,
                                         &t.forms.helicopter, &t.forms.plane};
    for (const platform::Template* form : forms) {
      SCOPED_TRACE(form->name);
      platform::GameObject* copy = platform::instantiate(*form);
      std::vector<platform::MeshRenderer*> renderers;
      copy->getComponentsInChildren(renderers);
      // Without this guard a form that has no renderer would pass, since the loop below would
      // check nothing.
      ASSERT_FALSE(renderers.empty());
      for (const platform::MeshRenderer* r : renderers) {
        // Only the first material of each renderer has to carry the colour and the rim; any
        // further ones are not looked at.
        const platform::Material& paint = *r->sharedMaterials().front();
        EXPECT_EQ(paint.color(), shown);
        EXPECT_GT(paint.getFloat(platform::param::kRimLight), 0);
      }
      copy->destroy();
    }
    // The first enemy template stands for all the enemies.
    platform::GameObject* enemy = platform::instantiate(*t.enemies.all().front());
    std::vector<platform::MeshRenderer*> enemyRenderers;
    enemy->getComponentsInChildren(enemyRenderers);
    ASSERT_FALSE(enemyRenderers.empty());
    for (const platform::MeshRenderer* r : enemyRenderers) {
      // Here each material counts, not just the first: a single one with a rim light above zero
      // fails the test.
      for (const auto& m : r->sharedMaterials()) {
        EXPECT_EQ(m->getFloat(platform::param::kRimLight), 0) << m->name();
      }
    }
    enemy->destroy();
    engine.frame(0.02f);
  }
}

}  // namespace
