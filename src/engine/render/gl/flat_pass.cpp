#include "engine/render/gl/flat_pass.h"

#include <algorithm>
#include <array>
#include <limits>
#include <ranges>
#include <span>
#include <utility>

namespace lark::inline engine::gl {
namespace {

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec2 effect;
uniform mat4 toClip;
out vec2 vUv;
out vec4 vColor;
flat out vec2 vEffect;
void main() {
  gl_Position = toClip * vec4(position, 1.0);
  vUv = uv;
  vColor = color;
  vEffect = effect;
})";

constexpr std::string_view kPictureShader = R"(
uniform sampler2D picture;
in vec2 vUv;
in vec4 vColor;
flat in vec2 vEffect;
out vec4 result;
void main() {
  // The bias picks the mip level above the drawn size rather than the nearest, which would blur icons.
  vec4 color = texture(picture, vUv, -0.45) * vColor;
  result = vec4(mix(color.rgb, vec3(dot(color.rgb, vec3(0.3, 0.59, 0.11))), vEffect.x), color.a);
})";

// What a picture of plain white gives, for a texture read costs a software renderer most of a fragment's time.
constexpr std::string_view kColourShader = R"(
in vec4 vColor;
flat in vec2 vEffect;
out vec4 result;
void main() {
  result = vec4(mix(vColor.rgb, vec3(dot(vColor.rgb, vec3(0.3, 0.59, 0.11))), vEffect.x), vColor.a);
})";

constexpr std::string_view kGlyphShader = R"(
uniform sampler2D picture;
in vec2 vUv;
in vec4 vColor;
flat in vec2 vEffect;
out vec4 result;
void main() {
  float depth = texture(picture, vUv).r;
  float blur = max(length(vec2(dFdx(depth), dFdy(depth))) * 0.75, max(vEffect.y, 0.001));
  result = vColor * smoothstep(vEffect.x - blur, vEffect.x + blur, depth);
})";

// Opaque triangles are drawn first and apart, into the depth, only where they cover this much of the picture, since
// that costs calls of their own.
constexpr float kWorthHiding = 0.25f;
// A plain colour is drawn apart from the pictures of its texture where it spans this much of the picture.
constexpr float kWorthAColour = 0.5f;
// Pixels around a part of a sprite that filtering and its smallest mip level read.
constexpr int kFilterMargin = 16;

// Roughly how much of the view a triangle covers, from 0 to 1.
float ShareOfView(const Mat4& toClip, const std::array<const DrawVertex*, 3>& corners) {
  std::array<Vec2, 3> at;
  for (int i = 0; i < 3; ++i) at[i] = Vec2(toClip * Vec4(corners[i]->position, 1));
  const Vec2 a = at[1] - at[0], b = at[2] - at[0];
  const float area = std::abs(a.x * b.y - a.y * b.x) / 2;
  const Vec2 min = glm::min(at[0], glm::min(at[1], at[2])), max = glm::max(at[0], glm::max(at[1], at[2]));
  const Vec2 box = max - min, seen = glm::max(glm::min(max, Vec2(1)) - glm::max(min, Vec2(-1)), Vec2(0));
  // Of the whole view, which spans 2 by 2; a triangle partly out of view counts by the share of its box in view.
  return box.x * box.y > 0 ? area * (seen.x * seen.y) / (box.x * box.y) / 4 : 0;
}

// The pixels of both, where neither is empty.
PixelRect Joined(const PixelRect& a, const PixelRect& b) {
  if (a.Area() <= 0) return b;
  if (b.Area() <= 0) return a;
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// The pixels that a clip lets through.
PixelRect ScissorOf(const DrawList::Clip& clip) {
  return {glm::ivec2(glm::round(clip.min)), glm::ivec2(glm::round(clip.max))};
}

// The corners of a box.
std::array<Vec3, 8> CornersOf(Vec3 low, Vec3 high) {
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) corners[i] = {i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z};
  return corners;
}

// Clips are in the picture's pixels, which begin at `corner` of the framebuffer.
void ApplyClip(const std::optional<DrawList::Clip>& clip, const std::optional<DrawList::Clip>& within,
               glm::ivec2 corner = glm::ivec2(0)) {
  if (!clip && !within) return glDisable(GL_SCISSOR_TEST);
  glm::ivec2 min(clip ? ScissorOf(*clip).min : glm::ivec2(within->min));
  glm::ivec2 max(clip ? ScissorOf(*clip).max : glm::ivec2(within->max));
  if (within) {
    min = glm::max(min, glm::ivec2(within->min));
    max = glm::max(min, glm::min(max, glm::ivec2(within->max)));
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(corner.x + min.x, corner.y + min.y, max.x - min.x, max.y - min.y);
}

}  // namespace

FlatPass::FlatPass(const OnSharedContext& elsewhere, std::shared_ptr<SpriteAtlas::Reading> reading)
    : _pictureProgram(kVertexShader, kPictureShader),
      _colourProgram(kVertexShader, kColourShader),
      _glyphProgram(kVertexShader, kGlyphShader),
      _atlas(elsewhere, std::move(reading)) {}

RenderStats FlatPass::Draw(const DrawList& list, const Mat4& toClip, std::span<const DrawList::Clip> within) {
  return Draw(list, toClip, within, false, {});
}

RenderStats FlatPass::DrawOnTop(const DrawList& list, const Mat4& toClip, std::span<const DrawList::Clip> within) {
  return Draw(list, toClip, within, true, {});
}

RenderStats FlatPass::DrawOnTopAt(glm::ivec2 corner, const DrawList& list, const Mat4& toClip,
                                  std::span<const DrawList::Clip> within) {
  // With no depth there, nothing can be left out for being hidden.
  return Draw(list, toClip, within, false, {.corner = corner});
}

RenderStats FlatPass::Draw(const DrawList& list, const Mat4& toClip, std::span<const DrawList::Clip> within,
                           bool findHidden, Place place) {
  if (list.Runs().empty()) return {};
  glm::ivec2 picture{0};
  if (findHidden || !within.empty()) {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    picture = {viewport[2], viewport[3]};
  }
  Prepare(list, toClip, findHidden, findHidden ? picture : glm::ivec2(0));
  if (_batches.empty()) return {};
  Mat4 transform = toClip;
  if (findHidden) {
    // Each triangle's depth is its place in the list, the last nearest.
    transform[0][2] = transform[1][2] = 0;
    transform[2][2] = -2.0f / static_cast<float>(_vertices.size() / 3 + 1);
    transform[3][2] = 1;
  }
  glBindVertexArray(_layout);
  _vertexBuffers.Upload(GL_ARRAY_BUFFER, std::as_bytes(std::span(_vertices)));
  SetAttribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
  SetAttribute(1, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
  SetAttribute(2, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, color));
  SetAttribute(3, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, effect));
  _indexBuffers.Upload(GL_ELEMENT_ARRAY_BUFFER, std::as_bytes(std::span(_indices)));
  for (const Program* program : {&_pictureProgram, &_colourProgram, &_glyphProgram}) {
    program->Use();
    glUniformMatrix4fv(program->Uniform("toClip"), 1, GL_FALSE, &transform[0][0]);
  }
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  const auto draw = [&](std::span<const Batch> batches, const std::optional<DrawList::Clip>& part) {
    for (const Batch& batch : batches) DrawBatch(batch, part, toClip, picture, place.corner);
  };
  const auto eachPart = [&](const auto& work) {
    if (within.empty()) work(std::nullopt);
    for (const DrawList::Clip& part : within) work(part);
  };
  int triangles = 0, calls = 0;
  for (const std::vector<Batch>* batches : {&_covers, &_batches}) {
    for (const Batch& batch : *batches) {
      triangles += static_cast<int>(batch.indexCount / 3);
      calls += batch.indexCount > 0 ? 1 : 0;
    }
  }
  if (!_covers.empty()) {
    // Opaque triangles replace what lies beneath, so they need no blending; drawn nearest first, each pixel is
    // painted by the topmost of them alone, and the rest are drawn over them where they are nearer.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    eachPart([&](const std::optional<DrawList::Clip>& part) {
      ApplyClip(std::nullopt, part, place.corner);
      glClear(GL_DEPTH_BUFFER_BIT);
      draw(_covers, part);
    });
    glDepthMask(GL_FALSE);
  }
  glEnable(GL_BLEND);
  eachPart([&](const std::optional<DrawList::Clip>& part) { draw(_batches, part); });
  if (!_covers.empty()) glDisable(GL_DEPTH_TEST);
  ApplyClip(std::nullopt, std::nullopt);
  return {calls, triangles};
}

// A part of the picture costs the runs that may touch it, not all of them: the others would leave its pixels as they
// are, and a software renderer pays for every triangle it is given, wherever it lies.
void FlatPass::DrawBatch(const Batch& batch, const std::optional<DrawList::Clip>& part, const Mat4& toClip,
                         glm::ivec2 picture, glm::ivec2 corner) const {
  bool bound = false;
  std::uint32_t first = 0, count = 0;
  const auto flush = [&] {
    if (count == 0) return;
    if (!bound) {
      batch.program->Use();
      glBindTexture(GL_TEXTURE_2D, batch.texture);
      ApplyClip(batch.clip, part, corner);
      bound = true;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
    count = 0;
  };
  if (!part || batch.pieceCount == 0) {
    first = batch.firstIndex, count = batch.indexCount;
    return flush();
  }
  const PixelRect within{glm::ivec2(glm::floor(part->min)), glm::ivec2(glm::ceil(part->max))};
  for (const Piece& piece : std::span(_pieces).subspan(batch.firstPiece, batch.pieceCount)) {
    if (!PixelsOf(CornersOf(piece.low, piece.high), toClip, picture).Overlaps(within)) {
      flush();
      continue;
    }
    if (count == 0) first = piece.firstIndex;
    count += piece.indexCount;
  }
  flush();
}

const Target& FlatPass::TargetOf(const std::shared_ptr<const Texture>& texture) {
  std::optional<Target>& target = _textures.Of(texture).target;
  if (!target || target->Width() != texture->width || target->Height() != texture->height) {
    target.emplace(texture->width, texture->height);
  }
  return *target;
}

void FlatPass::EndFrame() {
  if (++_framesSinceReview >= FrameBuffers::kReviewFrames) {
    _framesSinceReview = 0;
    std::apply(
        [&](auto&... lists) {
          std::size_t i = 0;
          (KeepRoomFor(lists, _most[i++]), ...);
        },
        Lists());
  }
  _vertexBuffers.EndFrame();
  _indexBuffers.EndFrame();
  _atlas.EndFrame();
  _textures.DropOrphans();
}

SpriteAtlas::Region FlatPass::RegionOf(const Paint& paint) {
  if (!paint.texture) return _atlas.Find(paint.sprite);
  const Texture& texture = *paint.texture;
  TextureCopy& copy = _textures.Of(paint.texture);
  if (texture.format == Texture::Format::RenderTarget) {
    return {copy.target ? copy.target->Picture() : 0, Vec2(0), Vec2(1)};
  }
  if (!copy.distances || copy.revision != texture.revision) {
    // A glyph page takes a glyph at a time, so a new copy of it needs only the rows of the glyphs since.
    const Texture::Rows rows = copy.distances ? texture.WrittenSince(copy.revision) : Texture::Rows{0, texture.height};
    if (!copy.distances) copy.distances = MakeTexture(GL_R8, texture.width, texture.height);
    glBindTexture(GL_TEXTURE_2D, *copy.distances);
    copy.revision = texture.revision;
    if (rows.last > rows.first) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, texture.width, rows.last - rows.first, GL_RED, GL_UNSIGNED_BYTE,
                      texture.pixels.data() + static_cast<std::size_t>(rows.first) * texture.width);
    }
  }
  return {*copy.distances, Vec2(0), Vec2(1)};
}

void FlatPass::Prepare(const DrawList& list, const Mat4& toClip, bool findHidden, glm::ivec2 picture) {
  std::apply(
      [&](const auto&... lists) {
        std::size_t i = 0;
        (_most[i++].Note(lists.size()), ...);
      },
      Lists());
  _vertices.clear();
  _indices.clear();
  _batches.clear();
  _pieces.clear();
  _batchOfPiece.clear();
  _covers.clear();
  // Where triangles are found hidden, each has vertices of its own, and those that hide others come again.
  _vertices.reserve(findHidden ? list.Indices().size() : list.Vertices().size());
  _indices.reserve(findHidden ? 2 * list.Indices().size() : list.Indices().size());
  bool outOfOrder = false;
  // The first vertex of each opaque triangle, with its batch and whether its paint is a plain colour, and how much of
  // the picture they cover together.
  struct Opaque {
    std::uint32_t first, batch;
    bool plain;
  };
  std::vector<Opaque> opaque;
  float covered = 0;
  const std::span<const DrawVertex> vertices = list.Vertices();
  const std::span<const std::uint32_t> indices = list.Indices();
  for (const DrawList::Run& run : list.Runs()) {
    Piece piece{0, 0, Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
    for (const DrawVertex& vertex : vertices.subspan(run.firstVertex, run.vertexCount)) {
      piece.low = glm::min(piece.low, vertex.position);
      piece.high = glm::max(piece.high, vertex.position);
    }
    // What lies wholly outside the picture or its clip, as most of a long scrolled list does, would be cut away.
    const PixelRect scissor = run.clip ? ScissorOf(*run.clip) : PixelRect{glm::ivec2(0), picture};
    PixelRect area;
    if (picture != glm::ivec2(0)) {
      area = PixelsOf(CornersOf(piece.low, piece.high), toClip, picture);
      if (!area.Overlaps(scissor)) continue;
    }
    const Paint& paint = run.paint;
    const SpriteAtlas::Region region = RegionOf(paint);
    const bool glyphs = paint.texture && paint.texture->format == Texture::Format::Distance;
    // Paint with neither a sprite nor a texture is its colour alone, whatever texture it would read. Where it covers
    // much of the picture, as a dimmer or a background does, that is worth a call of its own.
    const bool plain = !paint.texture && !paint.sprite && picture != glm::ivec2(0) &&
                       area.Area() >= kWorthAColour * picture.x * picture.y;
    const Program* program = glyphs ? &_glyphProgram : plain ? &_colourProgram : &_pictureProgram;
    const Vec2 effect = glyphs ? Vec2(paint.edge, paint.softness) : Vec2(paint.grey, 0);
    // No camera has filled a render texture that has no picture yet.
    const auto alphaOf = [&](const DrawVertex& vertex) {
      return region.texture != 0 ? std::clamp(vertex.color.a, 0.0f, 1.0f) : 0.0f;
    };
    const auto vertexOf = [&](const DrawVertex& vertex, float z) {
      const float alpha = alphaOf(vertex);
      const Color& c = vertex.color;
      return Vertex{{vertex.position.x, vertex.position.y, z},
                    region.origin + vertex.uv * region.extent,
                    {c.r * alpha, c.g * alpha, c.b * alpha, alpha * (1 - paint.additive)},
                    effect};
    };
    // Where triangles are found hidden, each has vertices of its own, whose depth gives its place in the list.
    if (!findHidden) {
      for (const DrawVertex& vertex : vertices.subspan(run.firstVertex, run.vertexCount)) {
        _vertices.push_back(vertexOf(vertex, vertex.position.z));
      }
    }
    const auto firstIndex = static_cast<std::uint32_t>(_indices.size());
    // The box round the triangles that are drawn.
    Vec3 keptLow(std::numeric_limits<float>::max()), keptHigh(std::numeric_limits<float>::lowest());
    const bool mayHide = findHidden && !glyphs && paint.additive == 0 && region.opaque;
    const std::size_t opaqueBefore = opaque.size();
    for (std::uint32_t i = run.firstIndex; i + 2 < run.firstIndex + run.indexCount; i += 3) {
      const std::array corners = {&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]};
      if (std::ranges::all_of(corners, [&](const DrawVertex* corner) { return alphaOf(*corner) <= 0; })) continue;
      if (!findHidden) {
        _indices.insert(_indices.end(), {indices[i], indices[i + 1], indices[i + 2]});
        continue;
      }
      const std::array points = {corners[0]->position, corners[1]->position, corners[2]->position};
      if (!PixelsOf(points, toClip, picture).Overlaps(scissor)) continue;
      for (const Vec3& point : points) {
        keptLow = glm::min(keptLow, point);
        keptHigh = glm::max(keptHigh, point);
      }
      const auto first = static_cast<std::uint32_t>(_vertices.size());
      const float depth = static_cast<float>(first / 3 + 1);
      for (const DrawVertex* corner : corners) _vertices.push_back(vertexOf(*corner, depth));
      _indices.insert(_indices.end(), {first, first + 1, first + 2});
      if (!mayHide || !std::ranges::all_of(corners, [&](const DrawVertex* corner) { return alphaOf(*corner) == 1; })) {
        continue;
      }
      const Vec2 uvMin = glm::min(corners[0]->uv, glm::min(corners[1]->uv, corners[2]->uv));
      const Vec2 uvMax = glm::max(corners[0]->uv, glm::max(corners[1]->uv, corners[2]->uv));
      if (!region.opaque->Covers(uvMin, uvMax, kFilterMargin)) continue;
      opaque.push_back({first, 0, !paint.texture && !paint.sprite});
      covered += ShareOfView(toClip, corners);
    }
    const auto indexCount = static_cast<std::uint32_t>(_indices.size()) - firstIndex;
    if (indexCount == 0) continue;
    piece.firstIndex = firstIndex;
    piece.indexCount = indexCount;
    if (findHidden) {
      piece.low = keptLow;
      piece.high = keptHigh;
      area = PixelsOf(CornersOf(piece.low, piece.high), toClip, picture);
    }
    const auto pieceIndex = static_cast<std::uint32_t>(_pieces.size());
    _pieces.push_back(piece);
    const std::uint32_t batch =
        BatchOf({plain ? 0 : region.texture, program, run.clip, firstIndex, indexCount, pieceIndex, 1, area}, picture);
    outOfOrder = outOfOrder || batch + 1 != _batches.size();
    _batchOfPiece.push_back(batch);
    for (Opaque& entry : std::span(opaque).subspan(opaqueBefore)) entry.batch = batch;
  }
  if (outOfOrder) GroupByBatch();
  if (!(covered >= kWorthHiding)) return;
  // The opaque triangles leave their batches, which keep the rest in their order.
  _opaqueAt.assign(_vertices.size() / 3, false);
  for (const Opaque& entry : opaque) _opaqueAt[entry.first / 3] = true;
  _grouped.clear();
  for (Batch& batch : _batches) {
    batch.firstIndex = static_cast<std::uint32_t>(_grouped.size());
    for (Piece& piece : std::span(_pieces).subspan(batch.firstPiece, batch.pieceCount)) {
      const auto firstIndex = static_cast<std::uint32_t>(_grouped.size());
      for (std::uint32_t i = piece.firstIndex; i < piece.firstIndex + piece.indexCount; i += 3) {
        if (!_opaqueAt[_indices[i] / 3])
          _grouped.insert(_grouped.end(), {_indices[i], _indices[i + 1], _indices[i + 2]});
      }
      piece.firstIndex = firstIndex;
      piece.indexCount = static_cast<std::uint32_t>(_grouped.size()) - firstIndex;
    }
    batch.indexCount = static_cast<std::uint32_t>(_grouped.size()) - batch.firstIndex;
  }
  std::swap(_indices, _grouped);
  // From the last to the first, each with the paint of its batch, and with one call for each run of the same paint.
  // Plain colours read no texture, since they have calls of their own here anyway.
  for (const auto& [first, of, plain] : opaque | std::views::reverse) {
    const Batch& batch = _batches[of];
    const GLuint texture = plain ? 0 : batch.texture;
    const Program* program = plain ? &_colourProgram : batch.program;
    const auto at = static_cast<std::uint32_t>(_indices.size());
    _indices.insert(_indices.end(), {first, first + 1, first + 2});
    if (!_covers.empty() && _covers.back().texture == texture && _covers.back().program == program &&
        _covers.back().clip == batch.clip) {
      _covers.back().indexCount += 3;
    } else {
      _covers.push_back({texture, program, batch.clip, at, 3});
    }
  }
}

// Triangles that share no pixel may be drawn in either order, so a run may join the batch that last had its texture,
// program and clip when nothing drawn since touches its pixels. That draws text and pictures that take turns in the
// list, as in a list of buttons with labels, in a call for each rather than one for each run.
std::uint32_t FlatPass::BatchOf(const Batch& run, glm::ivec2 picture) {
  for (std::size_t i = _batches.size(); i-- > 0;) {
    Batch& batch = _batches[i];
    if (batch.texture == run.texture && batch.program == run.program && batch.clip == run.clip) {
      batch.indexCount += run.indexCount;
      batch.pieceCount += run.pieceCount;
      batch.area = Joined(batch.area, run.area);
      return static_cast<std::uint32_t>(i);
    }
    if (picture == glm::ivec2(0) || batch.area.Overlaps(run.area)) break;
  }
  _batches.push_back(run);
  return static_cast<std::uint32_t>(_batches.size() - 1);
}

void FlatPass::GroupByBatch() {
  // Where the next piece and index of each batch go.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> next(_batches.size());
  std::uint32_t pieces = 0, indices = 0;
  for (std::size_t i = 0; i < _batches.size(); ++i) {
    Batch& batch = _batches[i];
    batch.firstPiece = pieces, batch.firstIndex = indices;
    next[i] = {pieces, indices};
    pieces += batch.pieceCount, indices += batch.indexCount;
  }
  _groupedPieces.resize(_pieces.size());
  _grouped.resize(_indices.size());
  for (std::size_t i = 0; i < _pieces.size(); ++i) {
    const Piece& piece = _pieces[i];
    auto& [pieceAt, indexAt] = next[_batchOfPiece[i]];
    std::copy_n(_indices.begin() + piece.firstIndex, piece.indexCount, _grouped.begin() + indexAt);
    _groupedPieces[pieceAt++] = {indexAt, piece.indexCount, piece.low, piece.high};
    indexAt += piece.indexCount;
  }
  std::swap(_pieces, _groupedPieces);
  std::swap(_indices, _grouped);
}

}  // namespace lark::inline engine::gl
