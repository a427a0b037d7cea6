#include "platform/damage_regions.h"

#include <algorithm>

namespace pikorin {
namespace {

// Beyond these the frame is drawn whole: many scattered rectangles cost more in passes over the
// pieces than they spare, and a mostly changed screen spares nothing.
constexpr std::size_t kMostChangedPieces = 160;
constexpr std::size_t kMostRegions = 48;
constexpr double kMostChangedShare = 0.55;
// Rectangles this close are merged: the strip between them costs less than another region.
constexpr int kNear = 16;

bool isEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
  const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  return {l, t, std::max(a.x + a.w, b.x + b.w) - l, std::max(a.y + a.h, b.y + b.h) - t};
}

bool near(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x - kNear < b.x + b.w && b.x - kNear < a.x + a.w && a.y - kNear < b.y + b.h && b.y - kNear < a.y + a.h;
}

}  // namespace

void DamageRegions::makeDisjoint(std::vector<SDL_Rect>& rects, int width, int height) {
  const SDL_Rect all{0, 0, width, height};
  std::erase_if(rects, [&](SDL_Rect& r) {
    SDL_Rect in;
    if (isEmpty(r) || !SDL_IntersectRect(&r, &all, &in)) return true;
    r = in;
    return false;
  });
  // A merged rectangle may reach others it did not before: repeat until nothing merges.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size();) {
        if (!near(rects[i], rects[j])) {
          ++j;
          continue;
        }
        rects[i] = unionOf(rects[i], rects[j]);
        rects[j] = rects.back();
        rects.pop_back();
        merged = true;
      }
  }
}

bool DamageRegions::find(const std::vector<DrawnPiece>& before, const std::vector<DrawnPiece>& now, int width, int height,
                         std::vector<SDL_Rect>& out) {
  out.clear();
  if (before.empty()) return false;
  indexBefore_.clear();
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i].alive()) indexBefore_.emplace(before[i].key, i);
  std::vector<bool> matched(before.size(), false);
  // Pieces that kept their look keep their pixels only while their order among each other holds:
  // one drawn out of that order is counted as changed.
  std::size_t lastMatched = 0;
  bool anyMatched = false;
  for (const DrawnPiece& p : now) {
    const auto it = p.alive() ? indexBefore_.find(p.key) : indexBefore_.end();
    if (it == indexBefore_.end() || matched[it->second]) {
      out.push_back(p.box);
    } else {
      const std::size_t i = it->second;
      const DrawnPiece& old = before[i];
      matched[i] = true;
      const bool inOrder = !anyMatched || i > lastMatched;
      if (inOrder && old.look == p.look && SDL_RectEquals(&old.box, &p.box)) {
        lastMatched = i;
        anyMatched = true;
      } else {
        out.push_back(old.box);
        out.push_back(p.box);
      }
    }
    if (out.size() > 2 * kMostChangedPieces) return false;
  }
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!matched[i]) out.push_back(before[i].box);
  if (out.size() > 2 * kMostChangedPieces) return false;
  makeDisjoint(out, width, height);
  if (out.size() > kMostRegions) return false;
  double area = 0;
  for (const SDL_Rect& r : out) area += static_cast<double>(r.w) * r.h;
  return area <= kMostChangedShare * width * height;
}

}  // namespace pikorin
