#include "engine/render/frame_input.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <span>

namespace lark::inline engine {
namespace {

// A pass over the whole picture's triangles costs about as much as filling this many pixels, so rectangles nearer
// than that are joined. The software renderer's fixed cost for each draw call sets it.
constexpr int kPixelsForAPass = 128 * 128;
constexpr std::size_t kMostRects = 8;
// Parts that cover more of the picture than this cost more than one pass over all of it.
constexpr float kMostShare = 0.5f;
// Beyond this many comparisons, two lists that differ in length count as different all through their middles.
constexpr std::size_t kMostComparisons = 1 << 18;

PixelRect Union(const PixelRect& a, const PixelRect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) { return (hash ^ value) * 0x100000001b3ull + (hash >> 29); }

template <class T>
std::uint64_t MixBytes(std::uint64_t hash, const T& value) {
  std::array<std::uint32_t, sizeof(T) / 4> words;
  static_assert(sizeof(T) % 4 == 0);
  std::memcpy(words.data(), &value, sizeof(T));
  for (const std::uint32_t word : words) hash = Mix(hash, word);
  return hash;
}

struct Triangle {
  std::uint64_t hash;
  std::uint32_t run;
  std::uint32_t firstIndex;
};

// The triangles of a list in drawing order, each with a hash of all that it is drawn with.
class Triangles {
 public:
  explicit Triangles(const FlatInput& input) : input(input) {
    const auto runs = input.list.Runs();
    _all.reserve(input.list.Indices().size() / 3);
    for (std::uint32_t run = 0; run < runs.size(); ++run) {
      const Paint& paint = runs[run].paint;
      std::uint64_t look = std::hash<std::string_view>()(paint.sprite.Name());
      look = Mix(look, std::hash<const void*>()(paint.texture.get()));
      look = MixBytes(look, std::array{paint.edge, paint.softness, paint.additive, paint.grey});
      look = Mix(look, input.versions[run]);
      if (runs[run].clip) look = MixBytes(look, *runs[run].clip);
      for (std::uint32_t i = 0; i + 3 <= runs[run].indexCount; i += 3) {
        std::uint64_t hash = look;
        for (int k = 0; k < 3; ++k) hash = MixBytes(hash, Corner(runs[run].firstIndex + i, k));
        _all.push_back({hash, run, runs[run].firstIndex + i});
      }
    }
  }

  std::size_t size() const { return _all.size(); }
  const Triangle& operator[](std::size_t i) const { return _all[i]; }
  const DrawList::Run& RunOf(const Triangle& t) const { return input.list.Runs()[t.run]; }
  const DrawVertex& Corner(std::uint32_t firstIndex, int k) const {
    return input.list.Vertices()[input.list.Indices()[firstIndex + k]];
  }

  const FlatInput& input;

 private:
  std::vector<Triangle> _all;
};

bool Same(const Triangles& a, std::size_t i, const Triangles& b, std::size_t j) {
  const Triangle &x = a[i], &y = b[j];
  if (x.hash != y.hash) return false;
  const DrawList::Run &r = a.RunOf(x), &s = b.RunOf(y);
  if (r.paint != s.paint || r.clip != s.clip || a.input.versions[x.run] != b.input.versions[y.run]) return false;
  for (int k = 0; k < 3; ++k) {
    if (a.Corner(x.firstIndex, k) != b.Corner(y.firstIndex, k)) return false;
  }
  return true;
}

// Which triangles of each middle are left out of a longest run that both have in common.
void MarkUncommon(const Triangles& a, std::size_t aFirst, std::size_t aEnd, const Triangles& b, std::size_t bFirst,
                  std::size_t bEnd, std::vector<bool>& aOut, std::vector<bool>& bOut) {
  const std::size_t n = aEnd - aFirst, m = bEnd - bFirst;
  std::vector<std::uint32_t> common((n + 1) * (m + 1), 0);
  const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return common[i * (m + 1) + j]; };
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      at(i, j) = Same(a, aFirst + i, b, bFirst + j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }
  }
  std::size_t i = 0, j = 0;
  while (i < n && j < m) {
    if (Same(a, aFirst + i, b, bFirst + j)) {
      ++i, ++j;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      aOut[aFirst + i++] = true;
    } else {
      bOut[bFirst + j++] = true;
    }
  }
  for (; i < n; ++i) aOut[aFirst + i] = true;
  for (; j < m; ++j) bOut[bFirst + j] = true;
}

}  // namespace

PixelRect PixelsOf(std::span<const Vec3> points, const Mat4& toClip, glm::ivec2 picture) {
  Vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
  for (const Vec3& point : points) {
    const Vec4 clip = toClip * Vec4(point, 1);
    if (clip.w <= 1e-4f) return {glm::ivec2(0), picture};
    const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(picture);
    min = glm::min(min, pixel);
    max = glm::max(max, pixel);
  }
  // A pixel more on every side, for filtering and rounding.
  return {glm::clamp(glm::ivec2(glm::floor(min)) - 1, glm::ivec2(0), picture),
          glm::clamp(glm::ivec2(glm::ceil(max)) + 1, glm::ivec2(0), picture)};
}

PixelRect PixelsOf(const Mesh& mesh, const MeshInstance& instance, const Mat4& toClip, glm::ivec2 picture) {
  const Vec3 &low = mesh.boundsMin, &high = mesh.boundsMax;
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
    corners[i] = Vec3(instance.transform * Vec4(corner, 1));
  }
  return PixelsOf(corners, toClip, picture);
}

bool WorldInput::IsEmpty() const {
  return solids.empty() && translucents.empty() && shadows.list.Runs().empty() && flats.list.Runs().empty() &&
         flatsOnTop.list.Runs().empty();
}

void Damage::Add(Vec2 min, Vec2 max) {
  Add(PixelRect{glm::ivec2(glm::floor(min)) - 1, glm::ivec2(glm::ceil(max)) + 1});
}

void Damage::AddEverything() { _rects = {{glm::ivec2(0), _picture}}; }

bool Damage::IsEverything() const { return _rects.size() == 1 && _rects[0] == PixelRect{glm::ivec2(0), _picture}; }

void Damage::Add(PixelRect rect) {
  rect = {glm::clamp(rect.min, glm::ivec2(0), _picture), glm::clamp(rect.max, glm::ivec2(0), _picture)};
  if (rect.max.x <= rect.min.x || rect.max.y <= rect.min.y) return;
  for (bool joined = true; joined;) {
    joined = false;
    for (auto other = _rects.begin(); other != _rects.end(); ++other) {
      // Parts are drawn one after the other, so they must not overlap.
      const PixelRect both = Union(*other, rect);
      if (!other->Overlaps(rect) && both.Area() > other->Area() + rect.Area() + kPixelsForAPass) continue;
      rect = both;
      _rects.erase(other);
      joined = true;
      break;
    }
  }
  _rects.push_back(rect);
  while (_rects.size() > kMostRects) {
    std::pair<std::size_t, std::size_t> cheapest{0, 1};
    int least = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < _rects.size(); ++i) {
      for (std::size_t j = i + 1; j < _rects.size(); ++j) {
        const int growth = Union(_rects[i], _rects[j]).Area() - _rects[i].Area() - _rects[j].Area();
        if (growth < least) least = growth, cheapest = {i, j};
      }
    }
    const PixelRect both = Union(_rects[cheapest.first], _rects[cheapest.second]);
    _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(cheapest.second));
    _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(cheapest.first));
    Add(both);
  }
  int covered = 0;
  for (const PixelRect& part : _rects) covered += part.Area();
  if (static_cast<float>(covered) > kMostShare * static_cast<float>(_picture.x * _picture.y)) AddEverything();
}

// What both lists start and end with is drawn alike. Between, triangles are compared pair by pair where both lists
// hold as many, which is the common case of things that move or change colour; otherwise the longest sequence that
// both have in common is kept, so that a particle born or a letter typed costs only its own place.
void Damage::AddDifference(const FlatInput& before, const FlatInput& after, const Mat4& toClip) {
  if (IsEverything() || before == after) return;
  const Triangles a(before), b(after);
  const std::size_t shorter = std::min(a.size(), b.size());
  std::size_t head = 0, tail = 0;
  while (head < shorter && Same(a, head, b, head)) ++head;
  while (tail < shorter - head && Same(a, a.size() - 1 - tail, b, b.size() - 1 - tail)) ++tail;

  std::vector<bool> aOut(a.size()), bOut(b.size());
  const std::size_t aEnd = a.size() - tail, bEnd = b.size() - tail;
  if (a.size() == b.size()) {
    for (std::size_t i = head; i < aEnd; ++i) aOut[i] = bOut[i] = !Same(a, i, b, i);
  } else if ((aEnd - head) * (bEnd - head) <= kMostComparisons) {
    MarkUncommon(a, head, aEnd, b, head, bEnd, aOut, bOut);
  } else {
    std::fill(aOut.begin() + static_cast<std::ptrdiff_t>(head), aOut.begin() + static_cast<std::ptrdiff_t>(aEnd), true);
    std::fill(bOut.begin() + static_cast<std::ptrdiff_t>(head), bOut.begin() + static_cast<std::ptrdiff_t>(bEnd), true);
  }

  const auto cover = [&](const Triangles& list, const std::vector<bool>& out) {
    for (std::size_t i = head; i < out.size() && !IsEverything(); ++i) {
      if (!out[i]) continue;
      const Triangle& triangle = list[i];
      const std::array<Vec3, 3> corners = {list.Corner(triangle.firstIndex, 0).position,
                                           list.Corner(triangle.firstIndex, 1).position,
                                           list.Corner(triangle.firstIndex, 2).position};
      if (const auto& clip = list.RunOf(triangle).clip) {
        // Clips are in pixels, and only lists in pixels have them.
        Vec2 min(corners[0]), max = min;
        for (const Vec3& corner : corners) min = glm::min(min, Vec2(corner)), max = glm::max(max, Vec2(corner));
        min = glm::max(min, clip->min);
        max = glm::min(max, clip->max);
        if (min.x < max.x && min.y < max.y) Add(min, max);
      } else {
        Add(PixelsOf(corners, toClip, _picture));
      }
    }
  };
  cover(a, aOut);
  cover(b, bOut);
}

void Damage::AddBatches(std::span<const MeshBatch> before, std::span<const MeshBatch> after, const Mat4& toClip) {
  const auto cover = [&](const MeshBatch& batch, const MeshInstance& instance) {
    Add(PixelsOf(*batch.mesh, instance, toClip, _picture));
  };
  const auto coverAll = [&](const MeshBatch& batch) {
    for (const MeshInstance& instance : batch.instances) cover(batch, instance);
  };
  // A batch drawn in another place in the order counts as changed all over, since blending and ties in depth follow
  // the order.
  for (std::size_t i = 0; i < std::max(before.size(), after.size()) && !IsEverything(); ++i) {
    const MeshBatch* old = i < before.size() ? &before[i] : nullptr;
    const MeshBatch* now = i < after.size() ? &after[i] : nullptr;
    if (old && now && *old == *now) continue;
    if (!old || !now || old->mesh != now->mesh || old->instances.size() != now->instances.size()) {
      if (old) coverAll(*old);
      if (now) coverAll(*now);
      continue;
    }
    for (std::size_t k = 0; k < now->instances.size(); ++k) {
      if (old->instances[k] == now->instances[k]) continue;
      cover(*old, old->instances[k]);
      cover(*now, now->instances[k]);
    }
  }
}

void Damage::AddDifference(const WorldInput& before, const WorldInput& after) {
  if (before.toClip != after.toClip || before.background != after.background || before.fog != after.fog ||
      before.IsEmpty() != after.IsEmpty()) {
    return AddEverything();
  }
  AddBatches(before.solids, after.solids, after.toClip);
  AddBatches(before.translucents, after.translucents, after.toClip);
  AddDifference(before.shadows, after.shadows, after.toClip);
  AddDifference(before.flats, after.flats, after.toClip);
  AddDifference(before.flatsOnTop, after.flatsOnTop, after.toClip);
}

}  // namespace lark::inline engine
