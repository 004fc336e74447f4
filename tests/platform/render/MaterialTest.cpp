// Shared materials are the assets; material() gives a renderer its own copy, once.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/Runtime.h"

using namespace platform;

namespace {

// Checks the split between a material asset, which renderers share, and the private copy a
// renderer makes on request. Both droids start on the same pointer, so a change made through one
// shows on the other until a slot is given something else. Further tests read parameter defaults
// and follow which renderers are listed as active and how large their bounds are. Scenes are built
// inside the callback of replaceActiveScene, and the raw component pointers taken there are used
// while the Runtime lives.
struct TwoDroids : ::testing::Test {
  Runtime runtime;
  // Refers into runtime, so it has to be declared after it.
  Engine& engine = runtime.engine();
  MaterialPtr paint = std::make_shared<Material>("Gunmetal");
  MeshRenderer* a = nullptr;
  MeshRenderer* b = nullptr;
  void SetUp() override {
    engine.replaceActiveScene("t", 0, [&](Scene& s) {
      a = s.createObject("a")->addComponent<MeshRenderer>(Mesh::box(), paint);
      b = s.createObject("b")->addComponent<MeshRenderer>(Mesh::box(), paint);
    });
  }
};

}  // namespace

TEST_F(TwoDroids, SharedMaterialIsTheAssetItself) {
  EXPECT_EQ(a->sharedMaterial(), paint);
  a->sharedMaterial()->setColor(Color::red());
  EXPECT_EQ(b->sharedMaterial()->color(), Color::red());  // a change of the asset shows everywhere
  EXPECT_FALSE(a->hasPrivateMaterial(0));
}

TEST_F(TwoDroids, MaterialMakesOnePrivateCopyOnFirstCall) {
  const MaterialPtr own = a->material();
  ASSERT_NE(own, paint);
  EXPECT_EQ(a->material(), own);        // the second call hands back the same copy
  EXPECT_EQ(a->sharedMaterial(), own);  // and the slot now holds it
  EXPECT_TRUE(a->hasPrivateMaterial(0));
  EXPECT_EQ(own->name(), "Gunmetal (Instance)");

  own->setColor(param::kDamageColor, Color(1, 0, 0, 0.8f));
  // The default alpha is 0, so finding 0 here shows that the 0.8 went to the copy alone.
  EXPECT_EQ(paint->getColor(param::kDamageColor).a, 0);  // the asset and the other droid are clean
  EXPECT_EQ(b->sharedMaterial(), paint);
}

TEST_F(TwoDroids, OneInstanceSharedByAHierarchyFlashesAllOfIt) {
  // The damage flash: one private copy, then every renderer of the droid switched to it.
  const MaterialPtr flash = a->material();
  b->setSharedMaterial(flash);
  EXPECT_EQ(b->sharedMaterial(), flash);
  // The flag tells who made the copy, not whether the slot holds one: b now holds an instance and
  // still answers false.
  EXPECT_FALSE(b->hasPrivateMaterial(0));  // b shares a's copy; it did not make one
  flash->setFloat(param::kBurnLevel, 0.5f);
  EXPECT_FLOAT_EQ(b->sharedMaterial()->getFloat(param::kBurnLevel), 0.5f);
  EXPECT_FLOAT_EQ(paint->getFloat(param::kBurnLevel), 0);
}

TEST_F(TwoDroids, ReplacingTheListDropsPrivateCopies) {
  auto red = std::make_shared<Material>("Red");
  auto joints = std::make_shared<Material>("Joints");
  (void)a->material();
  // Slot 0 was private until now. If the flag outlived the list, red, which is an asset, would
  // count as a's own copy.
  a->setSharedMaterials({red, joints});
  EXPECT_FALSE(a->hasPrivateMaterial(0));
  EXPECT_EQ(a->sharedMaterials()[1], joints);
  // The plural form copies every slot in one call, so both entries differ from the assets just
  // set.
  const auto& mine = a->materials();
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_NE(mine[0], red);
  EXPECT_NE(mine[1], joints);
  EXPECT_EQ(mine[1]->name(), "Joints (Instance)");
}

TEST(Material, ParametersHaveDefaultsAndMissingOnesReadEmpty) {
  Material m("m");
  EXPECT_EQ(m.color(), Color::white());
  EXPECT_FLOAT_EQ(m.getFloat(param::kVisibility), 1);
  EXPECT_FLOAT_EQ(m.getFloat(param::kBurnLevel), 0);
  EXPECT_EQ(m.getColor(param::kDamageColor).a, 0);
  EXPECT_FALSE(m.hasFloat("_Unknown"));
  // A missing parameter reads as 0 or clear, the same as one set to that value; hasFloat tells the
  // two apart.
  EXPECT_FLOAT_EQ(m.getFloat("_Unknown"), 0);
  EXPECT_EQ(m.getColor("_Unknown"), Color::clear());

  // Setting a parameter has to raise the version, so that whoever remembers an older number can
  // see the change.
  const uint32_t before = m.version();
  m.setFloat("_Glow", 2);
  EXPECT_TRUE(m.hasFloat("_Glow"));
  EXPECT_GT(m.version(), before);
  EXPECT_FALSE(m.blended());
  // Visibility starts at 1, which is opaque. Lowering it is enough to turn blending on; no other
  // setting is touched here.
  m.setFloat(param::kVisibility, 0.5f);
  EXPECT_TRUE(m.blended());  // a fading wreck is drawn blended

  const auto sky = makeSkyMaterial();
  EXPECT_EQ(sky->shader(), ShaderKind::Sky);
  EXPECT_TRUE(sky->hasFloat(param::kRotation));
}

TEST(Renderers, OnlyEnabledRenderersOnActiveObjectsAreListed) {
  Runtime runtime;
  Engine& engine = runtime.engine();
  MeshRenderer* mr = nullptr;
  SkinnedMeshRenderer* skin = nullptr;
  GameObject* robot = nullptr;
  engine.replaceActiveScene("t", 0, [&](Scene& s) {
    robot = s.createObject("robot");
    skin = robot->addComponent<SkinnedMeshRenderer>(Mesh::box());
    mr = s.createObject("visor", &robot->transform())->addComponent<MeshRenderer>(Mesh::box());
  });
  // Taking the renderer as const void* lets one lambda search both lists. It compares addresses
  // only and never follows the pointer.
  auto listed = [](const auto& list, const void* r) {
    return std::find(list.begin(), list.end(), r) != list.end();
  };
  EXPECT_TRUE(listed(MeshRenderer::active(), mr));
  EXPECT_TRUE(listed(SkinnedMeshRenderer::active(), skin));
  mr->setEnabled(false);  // hiding a renderer
  EXPECT_FALSE(listed(MeshRenderer::active(), mr));
  mr->setEnabled(true);
  robot->setActive(false);  // the child goes with its parent
  EXPECT_FALSE(listed(MeshRenderer::active(), mr));
  EXPECT_FALSE(listed(SkinnedMeshRenderer::active(), skin));
  robot->setActive(true);
  EXPECT_TRUE(listed(MeshRenderer::active(), mr));
  robot->destroy();
  // The lists are read after a full frame, which gives the destroy time to take effect. From here
  // on mr and robot may dangle, so the check asks for an empty list and does not look for mr.
  engine.frame(0.02f);
  EXPECT_TRUE(MeshRenderer::active().empty());
}

TEST(Renderers, WorldBoundsFollowTheObject) {
  Runtime runtime;
  Engine& engine = runtime.engine();
  MeshRenderer* mr = nullptr;
  engine.replaceActiveScene("t", 0, [&](Scene& s) {
    auto* o = s.createObject("slab");
    o->transform().setPosition({10, 0, 0});
    o->transform().setEulerAngles({0, 90, 0});
    o->transform().setLocalScale({2, 1, 1});
    mr = o->addComponent<MeshRenderer>(Mesh::box({4, 1, 1}));
  });
  // Scale applies before rotation: the 4 m box becomes 8 m long on X, and the 90 degree turn then
  // lays that length along Z, leaving 1 on X. In the opposite order the result would be 2 on X and
  // 4 on Z.
  const Bounds b = mr->bounds();
  EXPECT_NEAR(b.center.x, 10, 1e-4f);
  EXPECT_NEAR(b.size().x, 1, 1e-4f);  // the 8 m long side now runs along Z
  EXPECT_NEAR(b.size().z, 8, 1e-4f);
}
