// The shape builders make closed, consistently wound, flat-shaded solids whose normals point out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "platform/render/Mesh.h"

using namespace platform;

namespace {

using Key = std::tuple<long, long, long>;
// Judges generated meshes by their geometry, not by lists of expected vertices. One helper shows
// that a surface is closed and evenly wound, one measures its volume with a sign, and one compares
// each triangle with its stored normals. A table of solids goes through all three, a flat plane
// gets simpler checks, and a combined mesh must keep the volume, slots and outward faces of its
// parts. Positions are rounded to ten-thousandths, so corners stored once per face still compare
// as the same point.
Key keyOf(const Vector3& p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Every directed edge is matched by exactly as many opposite edges: closed and consistently wound.
int unmatchedEdges(const Mesh& m) {
  // An edge run once each way ends at 0. A border edge leaves +1 and -1, and a neighbour wound the
  // wrong way leaves +2 and -2. Both directions are entered, so each bad edge counts twice in the
  // result.
  std::map<std::pair<Key, Key>, int> edges;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    for (int e = 0; e < 3; ++e) {
      const Key a = keyOf(m.positions[m.indices[t + e]]);
      const Key b = keyOf(m.positions[m.indices[t + (e + 1) % 3]]);
      ++edges[{a, b}];
      --edges[{b, a}];
    }
  }
  int unmatched = 0;
  for (const auto& [edge, balance] : edges) unmatched += balance != 0;
  return unmatched;
}

// Adds up the signed tetrahedra between the origin and each triangle. On a closed mesh the parts
// outside it cancel, so the place of the origin does not matter; a positive sum means the faces
// wind outward, a negative one that the solid is inside out.
float signedVolume(const Mesh& m) {
  double v = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                  c = m.positions[m.indices[t + 2]];
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Face normals from the winding agree with the stored normals and point away from the inside.
void expectOutwardFlatNormals(const Mesh& m, const std::string& what) {
  // The mean of the vertices lies within a convex solid, so this helper suits convex shapes only.
  // The combined mesh below is checked against one centre per part instead.
  Vector3 inside(0);
  for (const Vector3& p : m.positions) inside += p;
  inside /= static_cast<float>(m.positions.size());
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const uint32_t i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
    const Vector3 a = m.positions[i0], b = m.positions[i1], c = m.positions[i2];
    const Vector3 face = math::normalized(glm::cross(b - a, c - a));
    ASSERT_GT(glm::dot(face, (a + b + c) / 3.0f - inside), 0) << what << " triangle " << t / 3;
    for (uint32_t i : {i0, i1, i2}) {
      // 0.999 allows about 2.5 degrees. Normals smoothed across neighbouring faces would miss that
      // on the round shapes built here.
      ASSERT_GT(glm::dot(m.normals[i], face), 0.999f) << what << " vertex " << i;
    }
  }
}

}  // namespace

TEST(Mesh, ShapesAreClosedSolidsWithOutwardNormals) {
  struct Case {
    const char* name;
    std::function<MeshPtr()> build;
    float volume;     // exact, or the smooth solid's for the round shapes
    float tolerance;  // fraction
    Vector3 size;
  };
  const float pi = math::kPi;
  // Flat facets lie inside the smooth surface, so round shapes come out slightly small: a 32-sided
  // base of radius 1 has an area of about 3.121 against pi, 0.6 % less and within the 2 % allowed.
  // The capsule's height of 3 includes both 0.5 caps, which leaves a straight part of 2.
  const Case cases[] = {
      {"box",
       [] {
         return Mesh::box({2, 3, 4});
       },
       24,
       1e-4f,
       {2, 3, 4}},
      {"wedge",
       [] {
         return Mesh::wedge({2, 3, 4});
       },
       12,
       1e-4f,
       {2, 3, 4}},
      {"sphere", [] { return Mesh::sphere(1, 24, 16); }, 4.0f / 3 * pi, 0.05f, {2, 2, 2}},
      {"cylinder", [] { return Mesh::cylinder(1, 2, 32); }, 2 * pi, 0.02f, {2, 2, 2}},
      {"cone", [] { return Mesh::cone(1, 3, 32); }, pi, 0.02f, {2, 3, 2}},
      {"capsule",
       [] { return Mesh::capsule(0.5f, 3, 24, 6); },
       pi * 0.25f * 2 + 4.0f / 3 * pi * 0.125f,
       0.05f,
       {1, 3, 1}},
      {"coarse cylinder", [] { return Mesh::cylinder(0.5f, 1, 3); }, 0, 1, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshPtr m = c.build();
    ASSERT_GT(m->triangleCount(), 0);
    EXPECT_EQ(m->normals.size(), m->positions.size());
    EXPECT_EQ(m->uv.size(), m->positions.size());
    EXPECT_EQ(unmatchedEdges(*m), 0);
    expectOutwardFlatNormals(*m, c.name);
    // A volume of 0 in the table means "do not compare", since a three-sided cylinder is far from
    // the smooth one. A zero size.x skips the width and centre checks in the same way.
    if (c.volume > 0) {
      EXPECT_NEAR(signedVolume(*m), c.volume, c.volume * c.tolerance);
    }
    EXPECT_GT(signedVolume(*m), 0);
    if (c.size.x > 0) {
      EXPECT_NEAR(m->bounds().size().x, c.size.x, 1e-3f);
      EXPECT_NEAR(m->bounds().center.y, 0, 1e-3f);
    }
    EXPECT_NEAR(m->bounds().size().y, c.size.y, 1e-3f);
  }
}

TEST(Mesh, PlaneFacesUp) {
  const MeshPtr m = Mesh::plane(10, 6, 3);
  // 3 by 3 cells with two triangles each. A plane is open, so the edge and volume checks do not
  // apply to it.
  EXPECT_EQ(m->triangleCount(), 18);
  for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
    const Vector3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                  c = m->positions[m->indices[t + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0);
  }
  for (const Vector3& n : m->normals) EXPECT_NEAR(n.y, 1, 1e-5f);
  EXPECT_NEAR(m->bounds().size().x, 10, 1e-4f);
  EXPECT_NEAR(m->bounds().size().z, 6, 1e-4f);
}

TEST(Mesh, CombinedPartsKeepTheirPlacesSlotsAndOutwardFaces) {
  const MeshPtr box = Mesh::box();
  const MeshPtr cone = Mesh::cone();
  std::vector<Mesh::Part> parts = {
      {box.get(), math::trs({0, 1, 0}, math::identity(), {2, 2, 2}), Color::red(), 0},
      // Turned and mirrored on X: the winding must be repaired, not turned inside out.
      {cone.get(), math::trs({5, 0, 0}, math::euler(0, 90, 0), {-1, 1, 1}), Color::blue(), 1},
      {box.get(), math::trs({-5, 0, 0}, math::euler(0, 0, 45), {1, 1, 1}), Color::green(), 0},
  };
  const MeshPtr robot = Mesh::combine(parts, "robot");
  EXPECT_EQ(robot->name, "robot");
  ASSERT_EQ(robot->subMeshCount(), 2);
  // Indices are grouped by slot, not by list order: both boxes come first although the cone stands
  // between them in the list.
  EXPECT_EQ(robot->subMesh(0).indexCount, 2 * box->indices.size());
  EXPECT_EQ(robot->subMesh(1).indexStart, 2 * box->indices.size());
  EXPECT_EQ(robot->subMesh(1).indexCount, cone->indices.size());
  EXPECT_EQ(unmatchedEdges(*robot), 0);
  // Doubling each side of the unit box gives 8, the turned box stays 1, and the mirrored cone
  // keeps its own volume. Left inside out, the cone would be subtracted instead.
  EXPECT_NEAR(signedVolume(*robot), 8 + 1 + signedVolume(*cone), 1e-3f);

  // Each part's own faces point away from that part's centre.
  const Vector3 centres[] = {{0, 1, 0}, {5, 0, 0}, {-5, 0, 0}};
  for (size_t t = 0; t + 2 < robot->indices.size(); t += 3) {
    const Vector3 a = robot->positions[robot->indices[t]];
    const Vector3 b = robot->positions[robot->indices[t + 1]];
    const Vector3 c = robot->positions[robot->indices[t + 2]];
    const Vector3 mid = (a + b + c) / 3.0f;
    // The test does not track which part a triangle came from, so it is given to the nearest
    // centre; the parts stand far enough apart for that to be the right one.
    Vector3 centre = centres[0];
    for (const Vector3& k : centres) {
      if (math::distance(mid, k) < math::distance(mid, centre)) centre = k;
    }
    const Vector3 face = glm::cross(b - a, c - a);
    EXPECT_GT(glm::dot(face, mid - centre), 0);
    EXPECT_GT(glm::dot(robot->normals[robot->indices[t]], math::normalized(face)), 0.999f);
  }
  // Vertices, unlike indices, keep the order of the parts list: the red box first and the green
  // one last, with the blue cone between.
  EXPECT_EQ(robot->colors.front(), Color::red());
  EXPECT_EQ(robot->colors.back(), Color::green());
  EXPECT_NEAR(robot->bounds().max().y, 2, 1e-4f);
  EXPECT_NEAR(robot->bounds().max().x, 5.5f, 1e-3f);
}
