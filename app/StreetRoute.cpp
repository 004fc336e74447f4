/*
 * Finds the shortest way through a square grid of streets with Dijkstra's algorithm. way() answers
 * with a straight line when both points lie on one street; otherwise access() turns each end into
 * nearby crossings with a cost, the search spreads from the start's crossings, and the cheapest
 * end crossing is followed back to the start. Crossings are numbered column * count() + row, and
 * access(), crossing() and way() all rely on that numbering.
 */
#include "app/StreetRoute.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {
namespace {

using platform::Vector2;

// The index of the line nearest to v, and how far it is.
std::pair<int, float> nearest(const std::vector<float>& lines, float v) {
  // Entry 0 is taken unchecked, so `lines` must not be empty; access() and way() return before
  // calling this when it is. On a tie the lower index stays.
  int best = 0;
  for (int i = 1; i < static_cast<int>(lines.size()); ++i)
    if (std::abs(lines[static_cast<size_t>(i)] - v) <
        std::abs(lines[static_cast<size_t>(best)] - v))
      best = i;
  return {best, std::abs(lines[static_cast<size_t>(best)] - v)};
}

}  // namespace

StreetRoute::StreetRoute(std::span<const float> lines, float halfWidth)
    : lines_(lines.begin(), lines.end()), halfWidth_(halfWidth) {}

// Undoes the node number: with 7 lines, node 17 is column 17 / 7 = 2 and row 17 % 7 = 3.
Vector2 StreetRoute::crossing(int node) const {
  return {lines_[static_cast<size_t>(node / count())], lines_[static_cast<size_t>(node % count())]};
}

void StreetRoute::access(Vector2 p, std::vector<Access>& out) const {
  out.clear();
  if (lines_.empty()) return;
  const auto [column, dx] = nearest(lines_, p.x);
  const auto [row, dz] = nearest(lines_, p.y);
  // Along one street: the crossings before and after the point's place on it. `across` is the
  // street's index, `along` the point's coordinate along it.
  auto along = [&](int across, float side, float at, bool streetAlongZ) {
    for (int j = 0; j < count(); ++j) {
      const float line = lines_[static_cast<size_t>(j)];
      const bool before =
          line <= at && (j + 1 == count() || lines_[static_cast<size_t>(j + 1)] > at);
      const bool after = line >= at && (j == 0 || lines_[static_cast<size_t>(j - 1)] < at);
      if (!before && !after) continue;
      const int node = streetAlongZ ? across * count() + j : j * count() + across;
      out.push_back({node, side + std::abs(line - at)});
    }
  };
  // A point off both streets still gets one: dx <= dz picks the column, dz < dx the row. Near a
  // crossing both calls run and can list the same node twice.
  if (dx <= halfWidth_ || dx <= dz) along(column, dx, p.y, true);
  if (dz <= halfWidth_ || dz < dx) along(row, dz, p.x, false);
}

std::vector<Vector2> StreetRoute::way(Vector2 from, Vector2 to) const {
  if (lines_.empty()) return {from, to};
  const auto [fromColumn, fromDx] = nearest(lines_, from.x);
  const auto [fromRow, fromDz] = nearest(lines_, from.y);
  const auto [toColumn, toDx] = nearest(lines_, to.x);
  const auto [toRow, toDz] = nearest(lines_, to.y);
  // On one street together: straight along it.
  if ((fromColumn == toColumn && fromDx <= halfWidth_ && toDx <= halfWidth_) ||
      (fromRow == toRow && fromDz <= halfWidth_ && toDz <= halfWidth_))
    return {from, to};

  std::vector<Access> starts, ends;
  access(from, starts);
  access(to, ends);
  const int nodes = count() * count();
  constexpr float kFar = std::numeric_limits<float>::infinity();
  std::vector<float> cost(static_cast<size_t>(nodes), kFar);
  std::vector<int> previous(static_cast<size_t>(nodes), -1);
  std::vector<bool> done(static_cast<size_t>(nodes), false);
  // The search starts from several crossings at once, each already charged with the walk to it.
  // The minimum matters because access() may list a node twice with different costs.
  for (const Access& a : starts)
    cost[static_cast<size_t>(a.node)] = std::min(cost[static_cast<size_t>(a.node)], a.cost);
  // Forty-nine crossings: a plain scan for the cheapest open one is quick enough.
  for (;;) {
    int best = -1;
    for (int n = 0; n < nodes; ++n)
      if (!done[static_cast<size_t>(n)] && cost[static_cast<size_t>(n)] < kFar &&
          (best < 0 || cost[static_cast<size_t>(n)] < cost[static_cast<size_t>(best)]))
        best = n;
    if (best < 0) break;
    done[static_cast<size_t>(best)] = true;
    const int i = best / count(), j = best % count();
    const int di[] = {1, -1, 0, 0}, dj[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      const int ni = i + di[k], nj = j + dj[k];
      if (ni < 0 || nj < 0 || ni >= count() || nj >= count()) continue;
      const int next = ni * count() + nj;
      const float step = glm::length(crossing(next) - crossing(best));
      // A crossing best reached straight from the start keeps previous = -1, which is what ends
      // the walk back below.
      if (cost[static_cast<size_t>(best)] + step < cost[static_cast<size_t>(next)]) {
        cost[static_cast<size_t>(next)] = cost[static_cast<size_t>(best)] + step;
        previous[static_cast<size_t>(next)] = best;
      }
    }
  }
  int last = -1;
  float total = kFar;
  for (const Access& a : ends) {
    const float c = cost[static_cast<size_t>(a.node)] + a.cost;
    if (c < total) {
      total = c;
      last = a.node;
    }
  }
  std::vector<Vector2> out;
  if (last < 0) return {from, to};
  // The links lead from the end to the start, so `from` is added last and the whole list reversed
  // before `to` goes on.
  for (int n = last; n >= 0; n = previous[static_cast<size_t>(n)]) out.push_back(crossing(n));
  out.push_back(from);
  std::reverse(out.begin(), out.end());
  out.push_back(to);
  return out;
}

}  // namespace app
