// The shape builders of Mesh. Each face is oriented away from a point inside the (convex) shape,
// so the winding and the normals come out right whatever order the corners are listed in.
#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"

namespace platform {
namespace {

// Compares the normal that this corner order gives with the direction from inside to the
// triangle's centre. For (0,0,0), (0,0,1), (1,0,0) and inside (0,-1,0), n is (0,1,0) and the dot
// product is 1, so the order stands. A triangle without area gives 0 and passes.
bool facesAway(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& inside) {
  const Vector3 n = glm::cross(b - a, c - a);
  return glm::dot(n, (a + b + c) / 3.0f - inside) >= 0;
}

void triangle(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c,
              const Vector3& inside) {
  if (facesAway(a, b, c, inside)) {
    m.addTriangle(a, b, c);
  } else {
    m.addTriangle(a, c, b);
  }
}

void quad(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
          const Vector3& inside) {
  // Both halves are tested; if one has collapsed it passes, and the other decides.
  if (facesAway(a, b, c, inside) && facesAway(a, c, d, inside)) {
    m.addQuad(a, b, c, d);
  } else {
    // Still starts at a, so the split stays on the a-c diagonal; b and d trade texture corners.
    m.addQuad(a, d, c, b);
  }
}

// A point on a ring of radius r at height y, angle step i of n.
Vector3 ring(float r, float y, int i, int n) {
  // The modulo brings step n back to exactly the values of step 0, so the last segment closes
  // without a gap. Angle 0 lies on +Z: with n = 4, step 1 is (r, y, 0).
  const float a = 2.0f * math::kPi * static_cast<float>(i % n) / static_cast<float>(n);
  return {r * std::sin(a), y, r * std::cos(a)};
}

// Shapes pass through here last, because the bounds must be taken after every face is in.
std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> m, const char* name) {
  m->name = name;
  m->recalculateBounds();
  return m;
}

// A band of a surface of revolution between two rings, as quads (or triangles at a pole).
void band(Mesh& m, float r0, float y0, float r1, float y1, int segments, const Vector3& inside) {
  for (int i = 0; i < segments; ++i) {
    const Vector3 a = ring(r0, y0, i, segments), b = ring(r0, y0, i + 1, segments);
    const Vector3 c = ring(r1, y1, i + 1, segments), d = ring(r1, y1, i, segments);
    // At a pole two corners of the quad coincide, so the segment becomes one triangle: b repeats a
    // here, and d repeats c in the next case.
    if (r0 < 1e-6f) {
      triangle(m, a, c, d, inside);
    } else if (r1 < 1e-6f) {
      triangle(m, a, b, c, inside);
    } else {
      quad(m, a, b, c, d, inside);
    }
  }
}

// A flat cap: one polygon whose corners share their vertices (one normal serves the whole face),
// fanned from its first corner.
void disc(Mesh& m, float r, float y, int segments, const Vector3& inside) {
  // The cap faces away from inside, so inside must not be level with it.
  const bool up = y > inside.y;
  const Vector3 n = up ? vec::up : vec::down;
  const auto base = static_cast<uint32_t>(m.positions.size());
  for (int i = 0; i < segments; ++i) {
    const Vector3 p = ring(r, y, i, segments);
    m.positions.push_back(p);
    m.normals.push_back(n);
    // Fits the circle into the texture square, x = -r to u = 0 and x = r to u = 1; r must not be
    // 0.
    m.uv.push_back(Vector2(p.x / (2 * r) + 0.5f, p.z / (2 * r) + 0.5f));
    if (!m.colors.empty()) m.colors.push_back(Color::white());
  }
  // A fan needs two triangles fewer than corners: 12 segments give 10.
  for (int i = 1; i + 1 < segments; ++i) {
    const auto a = base, b = base + static_cast<uint32_t>(i),
               c = base + static_cast<uint32_t>(i + 1);
    if (facesAway(m.positions[a], m.positions[b], m.positions[c], inside)) {
      m.indices.insert(m.indices.end(), {a, b, c});
    } else {
      m.indices.insert(m.indices.end(), {a, c, b});
    }
  }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::box(const Vector3& size) {
  auto m = std::make_shared<Mesh>();
  const Vector3 h = size * 0.5f;
  const Vector3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                        {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  // Each row walks around the rim of one face. The corners must stay neighbours in that walk, but
  // its direction is free, since quad() turns it outward.
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                           {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
  for (const auto& f : faces) quad(*m, c[f[0]], c[f[1]], c[f[2]], c[f[3]], vec::zero);
  return finish(m, "Box");
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  // Bands run from the top pole down. The defaults, 12 segments and 8 rings, give 12 triangles at
  // each pole and 144 between, 168 in all.
  for (int j = 0; j < rings; ++j) {
    const float a0 = math::kPi * static_cast<float>(j) / static_cast<float>(rings);
    const float a1 = math::kPi * static_cast<float>(j + 1) / static_cast<float>(rings);
    float r0 = radius * std::sin(a0), r1 = radius * std::sin(a1);
    // Pins the pole radius to exactly 0, as the sine of a rounded pi is not quite 0; band() then
    // takes its triangle path.
    if (j == 0) r0 = 0;
    if (j == rings - 1) r1 = 0;
    band(*m, r0, radius * std::cos(a0), r1, radius * std::cos(a1), segments, vec::zero);
  }
  return finish(m, "Sphere");
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  band(*m, radius, -h, radius, h, segments, vec::zero);
  // The centre lies below the top cap and above the bottom one, so one inside point serves both.
  disc(*m, radius, h, segments, vec::zero);
  disc(*m, radius, -h, segments, vec::zero);
  return finish(m, "Cylinder");
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int segments, int capRings) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  // The height includes both caps: radius 0.5 and height 2 leave 0.5. A height under twice the
  // radius leaves 0, and the result is a sphere of the full radius.
  const float body = std::max(0.0f, height * 0.5f - radius);  // half length of the straight part
  // Each pass adds one band of the upper cap and its mirror image below, going from the pole to
  // the widest ring.
  for (int j = 0; j < capRings; ++j) {
    const float a0 = 0.5f * math::kPi * static_cast<float>(j) / static_cast<float>(capRings);
    const float a1 = 0.5f * math::kPi * static_cast<float>(j + 1) / static_cast<float>(capRings);
    const float r0 = j == 0 ? 0.0f : radius * std::sin(a0);
    // Uses the radius itself at the widest ring, so the caps meet the straight part without
    // rounding gaps.
    const float r1 = j == capRings - 1 ? radius : radius * std::sin(a1);
    band(*m, r0, body + radius * std::cos(a0), r1, body + radius * std::cos(a1), segments,
         vec::zero);
    band(*m, r0, -body - radius * std::cos(a0), r1, -body - radius * std::cos(a1), segments,
         vec::zero);
  }
  // Without a straight part this band would be quads of no height.
  if (body > 0) band(*m, radius, -body, radius, body, segments, vec::zero);
  return finish(m, "Capsule");
}

std::shared_ptr<Mesh> Mesh::cone(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  // On the axis between base and tip, so the base cap turns down and the sides turn outward.
  const Vector3 inside{0, -h * 0.5f, 0};
  band(*m, radius, -h, 0, h, segments, inside);
  disc(*m, radius, -h, segments, inside);
  return finish(m, "Cone");
}

std::shared_ptr<Mesh> Mesh::wedge(const Vector3& size) {
  auto m = std::make_shared<Mesh>();
  const Vector3 h = size * 0.5f;
  // The centroid of the triangular side profile. The origin would not do: it lies on the slope
  // itself, where facesAway() cannot tell the two sides apart.
  const Vector3 inside{0, -h.y / 3.0f, -h.z / 3.0f};
  const Vector3 bl{-h.x, -h.y, -h.z}, br{h.x, -h.y, -h.z}, fl{-h.x, -h.y, h.z}, fr{h.x, -h.y, h.z};
  const Vector3 tl{-h.x, h.y, -h.z}, tr{h.x, h.y, -h.z};
  quad(*m, bl, br, fr, fl, inside);  // bottom
  quad(*m, bl, tl, tr, br, inside);  // back
  quad(*m, tl, fl, fr, tr, inside);  // slope
  triangle(*m, bl, fl, tl, inside);  // left
  triangle(*m, br, tr, fr, inside);  // right
  return finish(m, "Wedge");
}

std::shared_ptr<Mesh> Mesh::plane(float width, float depth, int cells) {
  auto m = std::make_shared<Mesh>();
  // Cells count along each side, so quads grow with the square: 4 cells make 16 quads and 64
  // vertices.
  cells = std::max(cells, 1);
  const float cw = width / static_cast<float>(cells), cd = depth / static_cast<float>(cells);
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      const float x0 = -width * 0.5f + cw * static_cast<float>(x),
                  z0 = -depth * 0.5f + cd * static_cast<float>(z);
      // A flat sheet has no inside, so a point one unit under each cell's centre makes it face up.
      quad(*m, {x0, 0, z0}, {x0 + cw, 0, z0}, {x0 + cw, 0, z0 + cd}, {x0, 0, z0 + cd},
           Vector3(x0 + cw * 0.5f, -1, z0 + cd * 0.5f));
    }
  }
  return finish(m, "Plane");
}

}  // namespace platform
