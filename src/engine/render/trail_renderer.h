#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace lark::inline engine {

class DrawList;

struct TrailSettings {
  float seconds = 0.5f;  // How long a point of the way stays.
  float width = 1;       // At the head, in world units.
  float endWidth = 0;
  std::vector<Color> colors = {kWhite, kWhite.WithAlpha(0)};  // Spread evenly from head to tail.
  Sprite sprite;                                              // Stretched with its right end at the head.
  float additive = 0;
  float spacing = 0.6f;  // The least distance between two points.
  Sorting sorting;
};

// A ribbon that lies level along the way its node has come. It starts afresh whenever it is enabled.
class TrailRenderer : public Renderable {
 public:
  explicit TrailRenderer(TrailSettings settings = {}) : settings(std::move(settings)) {}

  // Called by the frame loop, once everything has moved.
  static void StepAll();
  // Whether any trail shows a length, which shrinks as it ages.
  static bool AnyShowing();

  TrailSettings settings;

  // Call after putting the node somewhere else, or the ribbon spans the jump.
  void Clear() { _points.clear(); }

  void Submit(WorldView& view) const override;

 private:
  struct Point {
    Vec3 position;
    double time;
  };

  void OnEnable() override;
  void OnDisable() override;
  void Step();
  void Draw(DrawList& list) const;

  std::deque<Point> _points;  // Newest first.
};

}  // namespace lark::inline engine
