#include "content/city/CityMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>

#include "content/LowPoly.h"
#include "content/city/CityBatches.h"

namespace content::city {
namespace {

using platform::Color;
using platform::Mesh;
using platform::MeshPtr;
using platform::Vector3;

constexpr Color kGlassTint{0.30f, 0.38f, 0.48f};
constexpr Color kAsphalt{0.15f, 0.15f, 0.16f};
constexpr Color kMark{0.92f, 0.92f, 0.90f};
constexpr Color kConcrete{0.58f, 0.56f, 0.52f};
constexpr Color kGrass{0.32f, 0.52f, 0.26f};
constexpr Color kFoliage{0.22f, 0.45f, 0.22f};
constexpr Color kTrunk{0.38f, 0.27f, 0.18f};
// The wall palette: warm concrete greys, cream, sand, a muted brick and a blue-grey.
constexpr Color kWalls[kWallColours] = {{0.66f, 0.63f, 0.58f}, {0.55f, 0.54f, 0.52f},
                                        {0.80f, 0.76f, 0.66f}, {0.70f, 0.60f, 0.46f},
                                        {0.62f, 0.42f, 0.34f}, {0.50f, 0.56f, 0.62f}};
constexpr Color kRoofGrey{0.34f, 0.34f, 0.35f};
constexpr Color kMetal{0.55f, 0.57f, 0.60f};

Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A quad facing `normal` (up is world Y), centred at `center`, `halfWidth` × `halfHeight`.
void facingQuad(Mesh& mesh, Vector3 center, Vector3 normal, float halfWidth, float halfHeight) {
  const Vector3 up(0, 1, 0);
  const Vector3 right = glm::cross(normal, up) * halfWidth;
  const Vector3 lift = up * halfHeight;
  mesh.addQuad(center - right - lift, center - right + lift, center + right + lift,
               center + right - lift);
}

// A quad whose corners carry their own colours, so light and shade blend across it.
void shadedQuad(Mesh& mesh, const Vector3 (&corners)[4], const Color (&colors)[4]) {
  mesh.colors.resize(mesh.positions.size(), Color::white());
  mesh.addQuad(corners[0], corners[1], corners[2], corners[3]);
  mesh.colors.resize(mesh.positions.size(), Color::white());
  std::copy(std::begin(colors), std::end(colors), mesh.colors.end() - 4);
}

struct Face {
  Vector3 normal;
  float span, offset;  // width along the face, distance of the face from the centre
};
std::array<Face, 4> facesOf(float width, float depth) {
  return {{{{0, 0, 1}, width, depth * 0.5f},
           {{0, 0, -1}, width, depth * 0.5f},
           {{1, 0, 0}, depth, width * 0.5f},
           {{-1, 0, 0}, depth, width * 0.5f}}};
}

// How much light reaches a point of a wall: less at its foot and at its corners, where the
// ground and the neighbouring face hide part of the sky.
float wallLight(float y, bool atCorner) {
  const float base = y <= 0 ? 0.58f : (y < 1.5f ? 0.85f : 1.0f);
  return base * (atCorner ? 0.8f : 1.0f);
}

// The walls as a grid of shaded quads: a darker street level, the upper floors lightening a
// little towards the top, and a dark skirt on the pavement around the foot.
void shadedWalls(Mesh& mesh, float width, float depth, float height, Color wall) {
  const Vector3 up(0, 1, 0);
  const Color street = scaled(wall, 0.6f);
  struct Band {
    float bottom, top;
    Color color;
  };
  const Band bands[] = {{0, 0.9f, street}, {0.9f, 3.2f, street}, {3.2f, height, wall}};
  for (const Face& face : facesOf(width, depth)) {
    const Vector3 along = glm::cross(face.normal, up);
    const float half = face.span * 0.5f;
    const float columns[] = {-half, std::min(-half + 1.2f, 0.0f), std::max(half - 1.2f, 0.0f),
                             half};
    auto at = [&](float u, float y) { return face.normal * face.offset + along * u + up * y; };
    for (const Band& band : bands) {
      auto shade = [&](float u, float y) {
        const float lift = y > 3.2f ? 1.0f + 0.06f * y / height : 1.0f;
        return scaled(band.color, wallLight(y, std::fabs(u) >= half - 1e-3f) * lift);
      };
      for (int c = 0; c + 1 < 4; ++c) {
        const float u0 = columns[c], u1 = columns[c + 1];
        if (u1 - u0 < 1e-3f) continue;
        shadedQuad(mesh,
                   {at(u0, band.bottom), at(u0, band.top), at(u1, band.top), at(u1, band.bottom)},
                   {shade(u0, band.bottom), shade(u0, band.top), shade(u1, band.top),
                    shade(u1, band.bottom)});
      }
    }
    // The skirt: dark at the wall, fading into the pavement 1.4 m out; the front and back
    // skirts reach over the corners.
    const float reach = std::fabs(face.normal.z) > 0.5f ? 1.4f : 0.0f;
    const Vector3 in = face.normal * face.offset + up * 0.012f;
    const Vector3 out = in + face.normal * 1.4f;
    const Color dark = scaled(kConcrete, 0.55f);
    shadedQuad(mesh,
               {out - along * (half + reach), in - along * half, in + along * half,
                out + along * (half + reach)},
               {kConcrete, dark, dark, kConcrete});
  }
}

// The window grid on all four faces: cells of 4 m by 3.5 m above the street level, and shop
// windows along it.
std::shared_ptr<Mesh> windowGrid(float width, float depth, float height) {
  auto windows = std::make_shared<Mesh>();
  const int floors = static_cast<int>((height - 4.5f) / 3.5f);
  for (const Face& face : facesOf(width, depth)) {
    const int columns = static_cast<int>((face.span - 1.0f) / 4.0f);
    if (columns <= 0) continue;
    const Vector3 along = glm::cross(face.normal, Vector3(0, 1, 0));
    const float first = -static_cast<float>(columns - 1) * 2.0f;
    auto window = [&](int column, float y, float halfWidth, float halfHeight) {
      const Vector3 center = face.normal * (face.offset + 0.03f) +
                             along * (first + 4.0f * static_cast<float>(column)) + Vector3(0, y, 0);
      facingQuad(*windows, center, face.normal, halfWidth, halfHeight);
    };
    for (int c = 0; c < columns; ++c) {
      window(c, 1.8f, 1.6f, 0.95f);
      for (int f = 0; f < floors; ++f)
        window(c, 4.5f + 1.75f + static_cast<float>(f) * 3.5f, 1.45f, 1.1f);
    }
  }
  return windows;
}

// Railings along the parapet: posts every two metres and a top bar on each side.
void rails(ShapeBuilder& b, float width, float depth, float top) {
  for (const Face& face : facesOf(width, depth)) {
    const Vector3 along = glm::cross(face.normal, Vector3(0, 1, 0));
    const Vector3 edge = face.normal * (face.offset - 0.3f) + Vector3(0, top, 0);
    const float half = face.span * 0.5f - 0.3f;
    b.box(edge + Vector3(0, 1.0f, 0), glm::abs(along) * (half * 2) + Vector3(0.08f), kPaint, {},
          kMetal);
    for (float u = -half; u <= half + 1e-3f; u += 2.0f)
      b.box(edge + along * u + Vector3(0, 0.5f, 0), {0.08f, 1.0f, 0.08f}, kPaint, {}, kMetal);
  }
}

void rooftop(ShapeBuilder& b, const BuildingLook& look, Color wall) {
  const auto [width, depth, height] = look.size;
  const float top = height + 0.8f;  // the roof is the parapet's top
  b.box({0, top + 0.02f, 0}, {width - 0.6f, 0.06f, depth - 0.6f}, kPaint, {}, kRoofGrey);
  switch (look.roof) {
    case Roof::Plain:
      b.box({width * 0.2f, top + 0.9f, -depth * 0.15f}, {width * 0.3f, 1.8f, depth * 0.25f}, kPaint,
            {}, scaled(wall, 0.7f));
      break;
    case Roof::Units:  // air-conditioning units with their fans
      for (float u : {-0.25f, 0.05f, 0.3f}) {
        const Vector3 at(width * u, top + 0.5f, depth * 0.2f);
        b.box(at, {1.6f, 1.0f, 1.2f}, kPaint, {}, kMetal);
        b.cylinder(at + Vector3(0, 0.52f, 0), 0.45f, 0.06f, kPaint, {}, 8, kRoofGrey);
      }
      break;
    case Roof::Tank: {  // a water tank on legs
      const Vector3 at(-width * 0.18f, top, -depth * 0.15f);
      for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
          b.box(at + Vector3(x, 0.7f, z), {0.2f, 1.4f, 0.2f}, kPaint, {}, kRoofGrey);
      b.cylinder(at + Vector3(0, 2.6f, 0), 1.6f, 2.4f, kPaint, {}, 10, Color(0.52f, 0.40f, 0.30f));
      b.cone(at + Vector3(0, 4.2f, 0), 1.7f, 0.8f, kPaint, {}, 10, Color(0.40f, 0.31f, 0.24f));
      break;
    }
    case Roof::Rails:
      rails(b, width, depth, top);
      b.box({-width * 0.2f, top + 1.2f, depth * 0.15f}, {2.6f, 2.4f, 2.6f}, kPaint, {},
            scaled(wall, 0.7f));
      break;
  }
}

MeshPtr makeRoads() {
  ShapeBuilder b;
  for (const Box& strip : roadBoxes()) b.box(strip.center, strip.size, kPaint, {}, kAsphalt);
  // Dashed centre marks and edge lines, kept out of the crossings.
  auto marks = std::make_shared<Mesh>();
  auto flat = [&](Vector3 c, float halfX, float halfZ) {
    marks->addQuad(c + Vector3(-halfX, 0, -halfZ), c + Vector3(-halfX, 0, halfZ),
                   c + Vector3(halfX, 0, halfZ), c + Vector3(halfX, 0, -halfZ));
  };
  const float reach = kCityHalfSize - 2;
  for (float line : kRoadLines) {
    for (float t = -reach; t < reach; t += 8) {
      bool inCrossing = false;
      for (float other : kRoadLines) inCrossing |= std::fabs(t - other) < kRoadWidth * 0.5f + 4.5f;
      if (inCrossing) continue;
      flat({line, 0.06f, t}, 0.12f, 1.5f);
      flat({t, 0.061f, line}, 1.5f, 0.12f);
      flat({line - kRoadWidth * 0.5f + 0.4f, 0.06f, t}, 0.08f, 4.0f);
      flat({line + kRoadWidth * 0.5f - 0.4f, 0.06f, t}, 0.08f, 4.0f);
      flat({t, 0.061f, line - kRoadWidth * 0.5f + 0.4f}, 4.0f, 0.08f);
      flat({t, 0.061f, line + kRoadWidth * 0.5f - 0.4f}, 4.0f, 0.08f);
    }
    // Zebra crossings on every arm of every crossing: stripes across the road, just outside it.
    for (float other : kRoadLines) {
      for (float side : {-1.0f, 1.0f}) {
        const float t = other + side * (kRoadWidth * 0.5f + 1.8f);
        if (std::fabs(t) > reach) continue;
        for (float u = -kRoadWidth * 0.5f + 1.0f; u < kRoadWidth * 0.5f - 0.5f; u += 1.25f) {
          flat({line + u, 0.062f, t}, 0.32f, 1.4f);
          flat({t, 0.063f, line + u}, 1.4f, 0.32f);
        }
      }
    }
  }
  b.mesh(marks, kMark);
  return b.build("city/roads");
}

// The city's ground, and beyond it a wide plain under the far blocks, a little lower, so that
// the fog rather than an edge ends the view.
MeshPtr makeGround() {
  return ShapeBuilder()
      .box(kGroundBox.center, kGroundBox.size, kPaint, {}, kConcrete)
      .box({0, -0.45f, 0}, {2000, 0.5f, 2000}, kPaint, {}, scaled(kConcrete, 0.9f))
      .build("city/ground");
}

MeshPtr makePark() {
  return ShapeBuilder()
      .box(kParkBox.center, kParkBox.size, kPaint, {}, kGrass)
      .box({0, 0.1f, 0}, {2.5f, 0.18f, kBlockSize - 2}, kPaint, {},
           scaled(kConcrete, 1.1f))  // path
      .build("city/park");
}

// The trees share their trunk, which is what stands as a collider.
ShapeBuilder trunk() {
  ShapeBuilder b;
  b.cylinder(kTrunkBox.center, kTrunkBox.size.x * 0.5f, kTrunkBox.size.y, kPaint, {}, 6, kTrunk);
  return b;
}

MeshPtr makeTree(TreeKind kind) {
  ShapeBuilder b = trunk();
  switch (kind) {
    case kPine:
      b.cone({0, 3.8f, 0}, 1.8f, 3.6f, kPaint, {}, 6, kFoliage)
          .cone({0, 5.4f, 0}, 1.3f, 2.4f, kPaint, {}, 6, scaled(kFoliage, 1.15f));
      break;
    case kRound:  // two turned blocks of leaves, a lighter green
      b.box({0, 4.0f, 0}, Vector3(2.9f), kPaint, {35, 45, 0}, Color(0.36f, 0.55f, 0.24f))
          .box({0.4f, 5.3f, 0.2f}, Vector3(2.0f), kPaint, {15, 20, 35}, Color(0.42f, 0.62f, 0.28f));
      break;
    case kPoplar:  // tall and slender, dark
      b.cylinder({0, 3.0f, 0}, 0.12f, 2.0f, kPaint, {}, 6, kTrunk)
          .cone({0, 5.6f, 0}, 1.05f, 7.0f, kPaint, {}, 6, Color(0.17f, 0.36f, 0.20f));
      break;
    case kTreeKinds:
      break;
  }
  return b.build("city/tree");
}

MeshPtr makeBarricade() {
  return ShapeBuilder()
      .box(kBarricadeBox.center, kBarricadeBox.size, kPaint, {}, Color(0.62f, 0.6f, 0.56f))
      .box({-0.8f, 0.75f, 0.31f}, {0.5f, 0.3f, 0.02f}, kPaint, {}, Color(0.9f, 0.45f, 0.1f))
      .box({0.8f, 0.75f, 0.31f}, {0.5f, 0.3f, 0.02f}, kPaint, {}, Color(0.9f, 0.45f, 0.1f))
      .build("city/barricade");
}

CityMeshes makeMeshes() {
  CityMeshes m;
  m.roads = makeRoads();
  m.ground = makeGround();
  m.park = makePark();
  m.barricade = makeBarricade();
  for (int k = 0; k < kTreeKinds; ++k) m.trees[k] = makeTree(static_cast<TreeKind>(k));
  m.staticCity = mergeCity(m);
  return m;
}

}  // namespace

MeshPtr buildingMesh(const BuildingLook& look) {
  const auto [width, depth, height] = look.size;
  const Color wall = kWalls[static_cast<size_t>(look.colour) % std::size(kWalls)];
  auto walls = std::make_shared<Mesh>();
  shadedWalls(*walls, width, depth, height, wall);
  ShapeBuilder b;
  b.mesh(walls, Color::white());
  b.box({0, height + 0.4f, 0}, {width + 0.4f, 0.8f, depth + 0.4f}, kPaint, {},
        scaled(wall, 0.85f));  // parapet
  rooftop(b, look, wall);
  b.mesh(windowGrid(width, depth, height), kGlassTint);
  return b.build("city/building");
}

MeshPtr farBlockMesh(const BuildingLook& look) {
  const Color wall = kWalls[static_cast<size_t>(look.colour) % std::size(kWalls)];
  return ShapeBuilder()
      .box(wallBox(look.size).center, wallBox(look.size).size, kPaint, {}, scaled(wall, 0.9f))
      .build("city/far block");
}

std::vector<Box> roadBoxes() {
  const float length = kCityHalfSize * 2;
  std::vector<Box> strips;
  for (float line : kRoadLines) {
    strips.push_back({{line, 0.02f, 0}, {kRoadWidth, 0.04f, length}});
    strips.push_back({{0, 0.025f, line}, {length, 0.04f, kRoadWidth}});
  }
  return strips;
}

const CityMeshes& meshes() {
  static const CityMeshes made = makeMeshes();
  return made;
}

}  // namespace content::city
