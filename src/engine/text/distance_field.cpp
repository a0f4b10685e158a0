#include "engine/text/distance_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace lark::inline engine {
namespace {

constexpr float kFar = 1e4f;

// One pixel: how much of it the shape covers, and the nearest point of the edge found so far.
struct Sample {
  float coverage = 0;
  float edgeX = kFar, edgeY = kFar;
  float squaredDistance = 2 * kFar * kFar;

  void Offer(int x, int y, float pointX, float pointY) {
    const float dx = pointX - static_cast<float>(x), dy = pointY - static_cast<float>(y);
    if (const float squared = dx * dx + dy * dy; squared < squaredDistance) *this = {coverage, pointX, pointY, squared};
  }
};

class Samples {
 public:
  Samples(int width, int height) : _width(width), _height(height), _samples(width * height) {}

  Sample& At(int x, int y) { return _samples[y * _width + x]; }

  // Where a pixel and its neighbour lie on either side of the edge, its coverage says how far away that is, and the
  // slope of the coverage says which way.
  void FindEdge() {
    for (int y = 1; y < _height - 1; ++y) {
      for (int x = 1; x < _width - 1; ++x) {
        const auto near = [&](int dx, int dy) { return At(x + dx, y + dy).coverage; };
        const auto crosses = [&](int dx, int dy) { return (near(dx, dy) >= 0.5f) != (near(0, 0) >= 0.5f); };
        if (!crosses(1, 0) && !crosses(-1, 0) && !crosses(0, 1) && !crosses(0, -1)) continue;
        // A whole or empty pixel knows nothing of an edge that runs through its neighbour.
        const auto isPartial = [&](int dx, int dy) { return near(dx, dy) > 0 && near(dx, dy) < 1; };
        if (!isPartial(0, 0) && (isPartial(1, 0) || isPartial(-1, 0) || isPartial(0, 1) || isPartial(0, -1))) continue;
        const float rising = near(1, 1) - near(-1, -1), falling = near(1, -1) - near(-1, 1);
        const Vec2 slope(2 * (near(1, 0) - near(-1, 0)) + rising + falling,
                         2 * (near(0, 1) - near(0, -1)) + rising - falling);
        const Vec2 inwards = slope == Vec2(0) ? slope : glm::normalize(slope);
        const Vec2 point = Vec2(x, y) + inwards * (0.5f - near(0, 0));
        At(x, y).Offer(x, y, point.x, point.y);
      }
    }
  }

  // Hands the nearest points on from row to row, downwards (1) or upwards (-1).
  void Sweep(int step) {
    for (int y = step > 0 ? 1 : _height - 2; y >= 0 && y < _height; y += step) {
      for (int x = 0; x < _width; ++x) {
        for (int from = std::max(x - 1, 0); from <= std::min(x + 1, _width - 1); ++from) Pass(from, y - step, x, y);
        if (x > 0) Pass(x - 1, y, x, y);
      }
      for (int x = _width - 2; x >= 0; --x) Pass(x + 1, y, x, y);
    }
  }

  const std::vector<Sample>& All() const { return _samples; }

 private:
  void Pass(int fromX, int fromY, int x, int y) {
    At(x, y).Offer(x, y, At(fromX, fromY).edgeX, At(fromX, fromY).edgeY);
  }

  int _width, _height;
  std::vector<Sample> _samples;
};

}  // namespace

DistanceField DistanceField::Of(std::span<const std::uint8_t> coverage, int width, int height, int pitch, int spread) {
  DistanceField field{width + 2 * spread, height + 2 * spread};
  Samples samples(field.width, field.height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) samples.At(x + spread, y + spread).coverage = coverage[y * pitch + x] / 255.0f;
  }
  samples.FindEdge();
  samples.Sweep(1);
  samples.Sweep(-1);
  field.pixels.reserve(samples.All().size());
  for (const Sample& sample : samples.All()) {
    const float depth = std::copysign(std::sqrt(sample.squaredDistance), sample.coverage - 0.5f);
    field.pixels.push_back(static_cast<std::uint8_t>(std::clamp(128.5f + 128 * depth / spread, 0.0f, 255.0f)));
  }
  return field;
}

}  // namespace lark::inline engine
