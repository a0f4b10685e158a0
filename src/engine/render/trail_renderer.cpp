/*
 * Records where the nodes of enabled trails have been and turns that into ribbons of triangles.
 * StepAll adds the newest point and drops old ones; Submit queues Draw, which reads the points as
 * they then stand.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/time.h"
#include "engine/render/world_view.h"
#include "engine/scene/node.h"
#include "engine/scene/roster.h"

namespace lark::inline engine {
namespace {

Color Sample(const std::vector<Color>& colors, float share) {
  // With three colours, a share of 0.75 gives place 1.5, halfway from the second to the third. At
  // share 1 the neighbour is held to the last colour.
  const float place = share * (colors.size() - 1);
  const auto index = static_cast<std::size_t>(place);
  return Lerp(colors.at(index), colors[std::min(index + 1, colors.size() - 1)], place - index);
}

}  // namespace

void TrailRenderer::StepAll() {
  for (TrailRenderer* trail : Roster<TrailRenderer>::All()) trail->Step();
}

bool TrailRenderer::AnyShowing() {
  // A resting trail can hold two points in one place, so their count would not tell.
  return std::ranges::any_of(Roster<TrailRenderer>::All(), [](const TrailRenderer* trail) {
    const auto& points = trail->_points;
    return std::ranges::any_of(points, [&](const Point& point) { return point.position != points.front().position; });
  });
}

void TrailRenderer::Submit(WorldView& view) const {
  if (_points.size() < 2) return;
  view.AddFlat(settings.sorting, GetNode().Position(), [this](DrawList& list) { Draw(list); });
}

void TrailRenderer::OnEnable() {
  Clear();
  Roster<TrailRenderer>::Join(*this);
}

void TrailRenderer::OnDisable() { Roster<TrailRenderer>::Leave(*this); }

void TrailRenderer::Step() {
  const Point head{GetNode().Position(), Time::Now()};
  // The newest point rides with the node until it is far enough from the one before to be left behind.
  if (_points.size() >= 2 && glm::distance(_points[0].position, _points[1].position) < settings.spacing) {
    // With a spacing of 0.6, a head 0.4 from the point before it is replaced, and one 0.7 away
    // stays.
    _points.pop_front();
  }
  _points.push_front(head);
  while (_points.size() > 1 && head.time - _points.back().time > settings.seconds) _points.pop_back();
}

void TrailRenderer::Draw(DrawList& list) const {
  std::vector<float> along = {0};
  for (std::size_t i = 1; i < _points.size(); ++i) {
    along.push_back(along.back() + glm::distance(_points[i - 1].position, _points[i].position));
  }
  // Without a length, the shares below would divide by zero.
  if (along.back() <= 0) return;

  std::vector<DrawVertex> vertices;
  std::vector<std::uint32_t> indices;
  for (std::uint32_t i = 0; i < _points.size(); ++i) {
    // From the point behind to the point ahead; at either end the point itself stands in.
    const Vec3 heading =
        _points[i == 0 ? 0 : i - 1].position - _points[std::min<std::size_t>(i + 1, _points.size() - 1)].position;
    const float share = along[i] / along.back();
    const Vec3 side = Normalized(glm::cross(kUp, heading)) * Lerp(settings.width, settings.endWidth, share) * 0.5f;
    const Color color = Sample(settings.colors, share);
    vertices.push_back({_points[i].position + side, {1 - share, 0}, color});
    vertices.push_back({_points[i].position - side, {1 - share, 1}, color});
    // Point i has vertices 2i and 2i + 1, so i = 1 adds the triangles 0, 1, 2 and 1, 3, 2.
    if (i > 0) indices.insert(indices.end(), {2 * i - 2, 2 * i - 1, 2 * i, 2 * i - 1, 2 * i + 1, 2 * i});
  }
  list.AddTriangles({.sprite = settings.sprite, .additive = settings.additive}, vertices, indices);
}

}  // namespace lark::inline engine
