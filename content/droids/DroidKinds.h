#pragma once
// The droids' bodies as data: the named parts of each kind (the assembly, its debris and its
// wreck are all built from the same table, so their part names match), where each part sits,
// what it is drawn from, and which parts unfold while the droid powers up.
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace content::droids {

// The four kinds (the mech is the walker's heavy cousin with an agent and a laser).
enum Kind : int { Hover, Wheeled, Walker, Mech, Turret, KindCount };

// One drawn shape of a part, about the part's own origin.
struct Shape {
  enum Form { Box, Cylinder, Cone } form;
  platform::Vector3 center;
  platform::Vector3 size;  // cylinders and cones: radius in x, height in y
  int slot;                // content::Slot
  platform::Vector3 euler{0};
};

struct PartDesign {
  const char* name;  // unique in the droid
  int parent;        // index of the parent part; -1: the root
  platform::Vector3 at;
  std::vector<Shape> shapes;  // none: a pose only (muzzles, emitters)
};

// A part that is folded while the droid is off and unfolds over the power-up.
struct Unfold {
  const char* part;
  platform::Vector3 foldedAt, foldedEuler;  // the part's own pose is the unfolded one
  bool position, rotation;                  // the channels the fold moves
};

struct KindDesign {
  const char* name;  // of the root object
  std::vector<PartDesign> parts;
  platform::Vector3 volumeCenter, volumeSize;  // the body's root volume
  std::vector<Unfold> unfold;
  const char* eye;                         // the part the sight looks from
  std::vector<const char*> swingingLegs;   // walkers: legs that swing while walking
  std::vector<const char*> lostOnBurning;  // debris: parts that go once charred
};

const KindDesign& kind(Kind k);

// The meshes of one kind's parts, by part index (null for a pose-only part); made once per
// process and safe on the loader thread.
const std::vector<platform::MeshPtr>& partMeshes(Kind k);

// Makes every kind's meshes (the city's preparation calls it on the loader thread).
void prepareMeshes();

}  // namespace content::droids
