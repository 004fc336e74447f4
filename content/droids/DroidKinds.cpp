/*
 * Holds the droids' designs as plain data and turns their shapes into meshes. Each part names the
 * index of the part it hangs from (-1 for none), its place relative to that part and the shapes
 * drawn there; the folded poses and leg lists refer to parts by name. Parents stand before their
 * children, and inserting or reordering parts shifts the indices the others use. Designs and
 * meshes are each built once, on first use, for all kinds together.
 */
#include "content/droids/DroidKinds.h"

#include <array>
#include <string>

#include "content/LowPoly.h"

namespace content::droids {
namespace {

using platform::Vector3;
using S = Shape;

// A flying sentry about 1.6 m across: a hull with a red eye, a launcher pod on each side that
// swings out on power-up, and a glowing thruster underneath.
KindDesign hover() {
  // The launchers have no shapes, so they get no mesh and only mark a point 0.7 ahead of the pod's
  // centre, 0.3 clear of its front face at 0.4. As children of parts 2 and 3 they follow the pods
  // when those fold in from 0.85 to 0.45 and roll by 70 degrees.
  return {
      "Hover Droid",
      {{"hull",
        -1,
        {0, 0, 0},
        {{S::Cylinder, {0, 0, 0}, {0.65f, 0.6f, 0}, kPaint},
         {S::Cone, {0, 0.45f, 0}, {0.62f, 0.3f, 0}, kDark},
         {S::Cone, {0, -0.45f, 0}, {0.55f, 0.3f, 0}, kDark, {180, 0, 0}}}},
       {"eye", 0, {0, 0.05f, 0.6f}, {{S::Box, {0, 0, 0}, {0.45f, 0.14f, 0.1f}, kGlow}}},
       {"pod_L",
        0,
        {-0.85f, 0, 0},
        {{S::Box, {0, 0, 0}, {0.32f, 0.3f, 0.8f}, kDark},
         {S::Box, {0, 0, 0.41f}, {0.16f, 0.16f, 0.04f}, kGlow}}},
       {"pod_R",
        0,
        {0.85f, 0, 0},
        {{S::Box, {0, 0, 0}, {0.32f, 0.3f, 0.8f}, kDark},
         {S::Box, {0, 0, 0.41f}, {0.16f, 0.16f, 0.04f}, kGlow}}},
       {"launcher_L", 2, {0, 0, 0.7f}, {}},
       {"launcher_R", 3, {0, 0, 0.7f}, {}},
       {"thruster", 0, {0, -0.62f, 0}, {{S::Cylinder, {0, 0, 0}, {0.24f, 0.12f, 0}, kGlow}}},
       {"antenna", 0, {0.2f, 0.6f, -0.2f}, {{S::Box, {0, 0.2f, 0}, {0.05f, 0.4f, 0.05f}, kDark}}}},
      {0, 0, 0},
      {1.4f, 1.2f, 1.4f},
      {{"pod_L", {-0.45f, -0.05f, -0.1f}, {0, 0, -70}, true, true},
       {"pod_R", {0.45f, -0.05f, -0.1f}, {0, 0, 70}, true, true},
       {"antenna", {0.2f, 0.25f, -0.2f}, {0, 0, 0}, true, false}},
      "eye",
      {},
      {"pod_L", "antenna", "eye"}};
}

// A two-wheeled gun carrier about 2 m tall: a low chassis between two big wheels, a turret with
// a mast that rises on power-up and a four-barrel gatling that slides out of it.
KindDesign wheeled() {
  // Kept as a separate list because the barrels are added in a loop below. The wheels' centres are
  // 0.5 up, the same as their radius, so they touch the ground at y 0.
  std::vector<PartDesign> parts = {
      {"chassis",
       -1,
       {0, 0.75f, 0},
       {{S::Box, {0, 0, 0}, {1.2f, 0.55f, 1.7f}, kPaint},
        {S::Box, {0, -0.35f, 0}, {0.8f, 0.2f, 1.2f}, kDark},
        {S::Box, {0, 0.05f, 0.86f}, {0.7f, 0.12f, 0.06f}, kGlow},
        {S::Cylinder, {0, 0.45f, 0}, {0.28f, 0.4f, 0}, kDark}}},
      {"wheel_L",
       -1,
       {-0.8f, 0.5f, 0},
       {{S::Cylinder, {0, 0, 0}, {0.5f, 0.28f, 0}, kDark, {0, 0, 90}}}},
      {"wheel_R",
       -1,
       {0.8f, 0.5f, 0},
       {{S::Cylinder, {0, 0, 0}, {0.5f, 0.28f, 0}, kDark, {0, 0, 90}}}},
      {"turret",
       -1,
       {0, 1.5f, 0},
       {{S::Box, {0, 0, 0}, {0.9f, 0.42f, 0.9f}, kDark},
        {S::Box, {0.28f, 0.4f, -0.3f}, {0.05f, 0.5f, 0.05f}, kDark}}},
      {"lamp", 3, {0, 0.06f, 0.46f}, {{S::Box, {0, 0, 0}, {0.5f, 0.1f, 0.04f}, kGlow}}},
      {"gatling",
       3,
       {0, -0.02f, 0.55f},
       {{S::Cylinder, {0, 0, 0.1f}, {0.17f, 0.5f, 0}, kPaint, {90, 0, 0}}}},
  };
  // Sets the barrels at the corners of a square, each about 0.113 from the gatling's axis. With
  // their radius of 0.04 they stay within the housing's 0.17, and on one circle if it spins.
  const float d = 0.08f;
  const Vector3 corners[4] = {{d, d, 0}, {-d, d, 0}, {-d, -d, 0}, {d, -d, 0}};
  for (int i = 0; i < 4; ++i) {
    static const char* names[4] = {"barrel_0", "barrel_1", "barrel_2", "barrel_3"};
    // Parent 5 is the gatling, so a part inserted before it means changing this number too. The
    // cylinder is set back so that the part's origin lies at the muzzle: the tip is at -0.22 +
    // 0.225 = 0.005.
    parts.push_back({names[i],
                     5,
                     corners[i] + Vector3(0, 0, 0.7f),
                     {{S::Cylinder, {0, 0, -0.22f}, {0.04f, 0.45f, 0}, kDark, {90, 0, 0}}}});
  }
  // Folding lowers the turret by 0.3 and draws the gatling back by 0.4. The lamp and barrels have
  // no entry because they ride on these two.
  return {
      "Wheeled Droid",
      std::move(parts),
      {0, 1.0f, 0},
      {1.4f, 2.0f, 1.8f},  // from the ground, where the wheels stand, to the mast's tip
      {{"turret", {0, 1.2f, 0}, {}, true, false}, {"gatling", {0, -0.02f, 0.15f}, {}, true, false}},
      "lamp",
      {},
      {"gatling", "lamp"}};
}

// A walking gunner about 2.5 m tall: legs from the hips, a torso that straightens on power-up,
// arms that lift from hanging, a two-barrel gatling on the right arm.
KindDesign walker() {
  // Each leg has its origin at the hip, so a turn about X swings it whole, and its sole rests on
  // the ground: 1.1 - 1.05 - 0.05 = 0. Head, arms and gun hang from the torso, directly or through
  // another part, and lean with it when it folds by 25 degrees.
  return {
      "Walker Droid",
      {{"pelvis", -1, {0, 1.15f, 0}, {{S::Box, {0, 0, 0}, {0.8f, 0.3f, 0.5f}, kDark}}},
       {"leg_L",
        -1,
        {-0.3f, 1.1f, 0},
        {{S::Box, {0, -0.52f, 0}, {0.26f, 1.05f, 0.32f}, kPaint},
         {S::Box, {0, -1.05f, 0.08f}, {0.36f, 0.1f, 0.5f}, kDark}}},
       {"leg_R",
        -1,
        {0.3f, 1.1f, 0},
        {{S::Box, {0, -0.52f, 0}, {0.26f, 1.05f, 0.32f}, kPaint},
         {S::Box, {0, -1.05f, 0.08f}, {0.36f, 0.1f, 0.5f}, kDark}}},
       {"torso", -1, {0, 1.68f, 0}, {{S::Box, {0, 0, 0}, {1.1f, 0.75f, 0.7f}, kPaint}}},
       {"head", 3, {0, 0.56f, 0}, {{S::Box, {0, 0, 0}, {0.45f, 0.36f, 0.45f}, kDark}}},
       {"visor", 4, {0, 0.02f, 0.23f}, {{S::Box, {0, 0, 0}, {0.36f, 0.08f, 0.04f}, kGlow}}},
       {"arm_L", 3, {-0.7f, 0.22f, 0}, {{S::Box, {0, -0.3f, 0.05f}, {0.24f, 0.72f, 0.3f}, kDark}}},
       {"arm_R", 3, {0.7f, 0.22f, 0}, {{S::Box, {0, -0.3f, 0.05f}, {0.24f, 0.72f, 0.3f}, kDark}}},
       {"gatling",
        7,
        {0, -0.6f, 0.25f},
        {{S::Cylinder, {0, 0, 0.05f}, {0.13f, 0.5f, 0}, kPaint, {90, 0, 0}}}},
       {"barrel_0",
        8,
        {0.05f, 0, 0.6f},
        {{S::Cylinder, {0, 0, -0.2f}, {0.035f, 0.4f, 0}, kDark, {90, 0, 0}}}},
       {"barrel_1",
        8,
        {-0.05f, 0, 0.6f},
        {{S::Cylinder, {0, 0, -0.2f}, {0.035f, 0.4f, 0}, kDark, {90, 0, 0}}}}},
      {0, 1.15f, 0},
      {1.2f, 2.3f, 0.9f},
      {{"torso", {0, 1.4f, -0.08f}, {25, 0, 0}, true, true},
       {"arm_L", {-0.62f, 0.22f, 0}, {-50, 0, 0}, true, true},
       {"arm_R", {0.62f, 0.22f, 0}, {-50, 0, 0}, true, true}},
      "visor",
      {"leg_L", "leg_R"},
      {"arm_L", "visor", "gatling"}};
}

// A heavy walker about 3 m tall: jointed legs, a wide body whose two laser guns slide out of its
// flanks on power-up, a long red eye slit.
KindDesign mech() {
  // The shins are children of the swinging legs and follow them stiffly, with no swing of their
  // own. The guns slide through the body's side at 0.9: folded they span 0.57 to 0.93 across, open
  // 0.92 to 1.28, and the emitters ride along.
  return {
      "Mech Droid",
      {{"hips", -1, {0, 1.45f, 0}, {{S::Box, {0, 0, 0}, {1.0f, 0.4f, 0.7f}, kDark}}},
       {"leg_L",
        -1,
        {-0.48f, 1.4f, 0},
        {{S::Box, {0, -0.36f, -0.1f}, {0.36f, 0.8f, 0.42f}, kDark}}},
       {"leg_R", -1, {0.48f, 1.4f, 0}, {{S::Box, {0, -0.36f, -0.1f}, {0.36f, 0.8f, 0.42f}, kDark}}},
       {"shin_L",
        1,
        {0, -0.74f, -0.16f},
        {{S::Box, {0, -0.3f, 0.08f}, {0.3f, 0.72f, 0.36f}, kPaint},
         {S::Box, {0, -0.64f, 0.2f}, {0.5f, 0.12f, 0.8f}, kDark}}},
       {"shin_R",
        2,
        {0, -0.74f, -0.16f},
        {{S::Box, {0, -0.3f, 0.08f}, {0.3f, 0.72f, 0.36f}, kPaint},
         {S::Box, {0, -0.64f, 0.2f}, {0.5f, 0.12f, 0.8f}, kDark}}},
       {"body",
        -1,
        {0, 2.25f, 0},
        {{S::Box, {0, 0, 0}, {1.8f, 0.9f, 1.3f}, kPaint},
         {S::Box, {0, 0.5f, -0.2f}, {1.0f, 0.16f, 0.7f}, kDark}}},
       {"eye", 5, {0, 0.12f, 0.66f}, {{S::Box, {0, 0, 0}, {0.8f, 0.14f, 0.05f}, kGlow}}},
       {"gun_L", 5, {-1.1f, 0.02f, 0.2f}, {{S::Box, {0, 0, 0}, {0.36f, 0.36f, 1.25f}, kDark}}},
       {"gun_R", 5, {1.1f, 0.02f, 0.2f}, {{S::Box, {0, 0, 0}, {0.36f, 0.36f, 1.25f}, kDark}}},
       {"emitter_L", 7, {0, 0, 0.66f}, {{S::Box, {0, 0, -0.02f}, {0.16f, 0.16f, 0.04f}, kGlow}}},
       {"emitter_R", 8, {0, 0, 0.66f}, {{S::Box, {0, 0, -0.02f}, {0.16f, 0.16f, 0.04f}, kGlow}}}},
      {0, 1.4f, 0},
      {1.9f, 2.8f, 1.4f},
      {{"body", {0, 1.85f, 0}, {}, true, false},
       {"gun_L", {-0.75f, 0.02f, -0.1f}, {}, true, false},
       {"gun_R", {0.75f, 0.02f, -0.1f}, {}, true, false}},
      "eye",
      {"leg_L", "leg_R"},
      {"gun_L", "eye"}};
}

// A fixed laser post about 2.2 m tall: a squat base, a head that rises and turns, twin barrels
// that slide forward.
KindDesign turret() {
  // Folding drops the head by 0.45 and pulls each barrel back by 0.45 within it. Each emitter
  // hangs from its barrel, so it stays 0.03 beyond the muzzle, which is at 0.35.
  return {"Laser Turret",
          {{"base",
            -1,
            {0, 0, 0},
            {{S::Cylinder, {0, 0.35f, 0}, {0.7f, 0.7f, 0}, kPaint},
             {S::Cone, {0, 0.85f, 0}, {0.55f, 0.3f, 0}, kDark},
             {S::Box, {0, 0.45f, 0.66f}, {0.3f, 0.1f, 0.06f}, kGlow}}},
           {"head",
            -1,
            {0, 1.45f, 0},
            {{S::Box, {0, 0, 0}, {0.95f, 0.5f, 0.9f}, kDark},
             {S::Box, {0, 0.3f, -0.1f}, {0.6f, 0.12f, 0.5f}, kPaint}}},
           {"eye", 1, {0, 0.08f, 0.46f}, {{S::Box, {0, 0, 0}, {0.4f, 0.1f, 0.04f}, kGlow}}},
           {"barrel_L",
            1,
            {-0.25f, -0.05f, 0.6f},
            {{S::Cylinder, {0, 0, 0}, {0.08f, 0.7f, 0}, kPaint, {90, 0, 0}}}},
           {"barrel_R",
            1,
            {0.25f, -0.05f, 0.6f},
            {{S::Cylinder, {0, 0, 0}, {0.08f, 0.7f, 0}, kPaint, {90, 0, 0}}}},
           {"emitter_L", 3, {0, 0, 0.38f}, {{S::Box, {0, 0, 0}, {0.12f, 0.12f, 0.04f}, kGlow}}},
           {"emitter_R", 4, {0, 0, 0.38f}, {{S::Box, {0, 0, 0}, {0.12f, 0.12f, 0.04f}, kGlow}}}},
          {0, 0.95f, 0},
          {1.4f, 1.9f, 1.4f},
          {{"head", {0, 1.0f, 0}, {}, true, false},
           {"barrel_L", {-0.25f, -0.05f, 0.15f}, {}, true, false},
           {"barrel_R", {0.25f, -0.05f, 0.15f}, {}, true, false}},
          "eye",
          {},
          {"barrel_L", "eye"}};
}

// Kind values are used as indices, so the order here must be theirs. An entry left out would still
// compile and leave a blank design at the end.
const std::array<KindDesign, KindCount>& kinds() {
  static const std::array<KindDesign, KindCount> table = {hover(), wheeled(), walker(), mech(),
                                                          turret()};
  return table;
}

platform::MeshPtr buildMesh(const KindDesign& k, const PartDesign& part) {
  // A part without shapes is a bare mount point, and callers must expect null for it.
  if (part.shapes.empty()) return nullptr;
  ShapeBuilder b;
  for (const Shape& s : part.shapes) {
    switch (s.form) {
      case Shape::Box:
        b.box(s.center, s.size, s.slot, s.euler);
        break;
      case Shape::Cylinder:
        // Round shapes read size.x as radius and size.y as height and ignore size.z: the hover
        // hull's {0.65, 0.6, 0} is 0.65 in radius and 0.6 high.
        b.cylinder(s.center, s.size.x, s.size.y, s.slot, s.euler, 8);
        break;
      case Shape::Cone:
        b.cone(s.center, s.size.x, s.size.y, s.slot, s.euler, 8);
        break;
    }
  }
  // The kind's name keeps meshes apart where kinds share part names, as with "eye" or "leg_L".
  return b.build(std::string("droid/") + k.name + "/" + part.name);
}

}  // namespace

// There is no range check: k must be a real kind, below KindCount.
const KindDesign& kind(Kind k) { return kinds()[static_cast<std::size_t>(k)]; }

// Entry i belongs to part i of the same kind's design. Null meshes are stored too, to keep the two
// lists in step: the hover droid's launchers leave null at 4 and 5.
const std::vector<platform::MeshPtr>& partMeshes(Kind k) {
  static const std::array<std::vector<platform::MeshPtr>, KindCount> made = [] {
    std::array<std::vector<platform::MeshPtr>, KindCount> out;
    for (int i = 0; i < KindCount; ++i) {
      const KindDesign& design = kinds()[static_cast<std::size_t>(i)];
      for (const PartDesign& part : design.parts)
        out[static_cast<std::size_t>(i)].push_back(buildMesh(design, part));
    }
    return out;
  }();
  return made[static_cast<std::size_t>(k)];
}

// Asking for one kind is enough, because the first call builds the meshes of all of them. Calling
// this early keeps that work out of the moment the first droid is needed.
void prepareMeshes() { partMeshes(Hover); }

}  // namespace content::droids
