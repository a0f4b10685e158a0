/*
 * Gathers triangles into shared vertex and index arrays, cut into runs of one paint and clip.
 * AddRect goes through AddQuad to AddTriangles, which applies the innermost clip and extends the
 * last run when it can. Append joins finished lists by shifting their offsets. Clear notes how
 * full the storage was before emptying it, and GiveBackRoom uses those notes to decide what to
 * keep.
 */
#include "engine/render/draw_list.h"

#include "engine/core/error.h"

namespace lark::inline engine {

void DrawList::AddQuad(const Paint& paint, const std::array<DrawVertex, 4>& corners) {
  // Both triangles share the diagonal from corner 0 to corner 2, which is why the corners must go
  // round the quad.
  static constexpr std::array<std::uint32_t, 6> kIndices = {0, 1, 2, 0, 2, 3};
  AddTriangles(paint, corners, kIndices);
}

void DrawList::AddRect(const Paint& paint, const Mat4& transform, Vec2 min, Vec2 max, Color color, Vec2 uvMin,
                       Vec2 uvMax) {
  const auto corner = [&](float x, float y, float u, float v) {
    // The transformed w is dropped without a divide, so `transform` should be affine.
    return DrawVertex{Vec3(transform * Vec4(x, y, 0, 1)), {u, v}, color};
  };
  AddQuad(paint, {corner(min.x, min.y, uvMin.x, uvMin.y), corner(max.x, min.y, uvMax.x, uvMin.y),
                  corner(max.x, max.y, uvMax.x, uvMax.y), corner(min.x, max.y, uvMin.x, uvMax.y)});
}

void DrawList::AddTriangles(const Paint& paint, std::span<const DrawVertex> vertices,
                            std::span<const std::uint32_t> indices) {
  const std::optional<Clip> clip = _clips.empty() ? std::nullopt : std::optional(_clips.back());
  // Nested clips that do not meet leave an empty or inverted rectangle, and nothing inside it
  // could show.
  if (indices.empty() || (clip && (clip->max.x <= clip->min.x || clip->max.y <= clip->min.y))) return;

  const auto firstVertex = static_cast<std::uint32_t>(_vertices.size());
  // Only the last run may grow. Joining an earlier one with the same paint would change the
  // drawing order.
  if (_runs.empty() || _runs.back().paint != paint || _runs.back().clip != clip) {
    _runs.push_back({paint, clip, firstVertex, 0, static_cast<std::uint32_t>(_indices.size()), 0});
  }
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
  // Stored indices count from the start of the whole list: after 4 vertices, a caller's index 2
  // becomes 6.
  for (const std::uint32_t index : indices) _indices.push_back(firstVertex + index);
  _runs.back().vertexCount += vertices.size();
  _runs.back().indexCount += indices.size();
}

void DrawList::Append(const DrawList& other) {
  // Both offsets are taken before anything is inserted. With 4 vertices and 6 indices here, a run
  // of `other` starting at vertex 8 and index 12 moves to 12 and 18.
  const auto vertices = static_cast<std::uint32_t>(_vertices.size());
  const auto indices = static_cast<std::uint32_t>(_indices.size());
  for (const Run& run : other._runs) {
    // Runs keep the clips they were recorded with; this list's open clips are not applied to them.
    // Equal neighbours merge across the seam, just as AddTriangles would merge them.
    if (!_runs.empty() && _runs.back().paint == run.paint && _runs.back().clip == run.clip) {
      _runs.back().vertexCount += run.vertexCount;
      _runs.back().indexCount += run.indexCount;
    } else {
      _runs.push_back(
          {run.paint, run.clip, vertices + run.firstVertex, run.vertexCount, indices + run.firstIndex, run.indexCount});
    }
  }
  _vertices.insert(_vertices.end(), other._vertices.begin(), other._vertices.end());
  for (const std::uint32_t index : other._indices) _indices.push_back(vertices + index);
}

void DrawList::PushClip(Vec2 min, Vec2 max) {
  if (!_clips.empty()) {
    // Storing the intersection with the enclosing clip means that the top of the stack alone
    // describes the whole nesting. (0, 0)-(10, 10) around (5, 5)-(20, 20) gives (5, 5)-(10, 10).
    min = glm::max(min, _clips.back().min);
    max = glm::min(max, _clips.back().max);
  }
  _clips.push_back({min, max});
}

void DrawList::PopClip() {
  Require(!_clips.empty(), "PopClip without PushClip");
  _clips.pop_back();
}

void DrawList::Clear() {
  // The sizes must be noted before the vectors are cleared, or they would all read 0.
  _mostVertices.Note(_vertices.size());
  _mostIndices.Note(_indices.size());
  _mostRuns.Note(_runs.size());
  _mostClips.Note(_clips.size());
  _vertices.clear();
  _indices.clear();
  _runs.clear();
  // Clips still open are dropped too, so a PopClip for one of them after this would fail its
  // Require.
  _clips.clear();
}

void DrawList::GiveBackRoom() {
  KeepRoomFor(_vertices, _mostVertices);
  KeepRoomFor(_indices, _mostIndices);
  KeepRoomFor(_runs, _mostRuns);
  KeepRoomFor(_clips, _mostClips);
}

std::size_t DrawList::Room() const {
  // Counts capacity, not size, so the figure stays up after Clear.
  return _vertices.capacity() * sizeof(DrawVertex) + _indices.capacity() * sizeof(std::uint32_t) +
         _runs.capacity() * sizeof(Run) + _clips.capacity() * sizeof(Clip);
}

}  // namespace lark::inline engine
