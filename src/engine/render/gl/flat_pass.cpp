#include "engine/render/gl/flat_pass.h"

#include <array>
#include <limits>
#include <span>

#include "engine/render/frame_input.h"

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

void ApplyClip(const std::optional<DrawList::Clip>& clip, const std::optional<DrawList::Clip>& within) {
  if (!clip && !within) return glDisable(GL_SCISSOR_TEST);
  glm::ivec2 min(clip ? glm::round(clip->min) : within->min), max(clip ? glm::round(clip->max) : within->max);
  if (within) {
    min = glm::max(min, glm::ivec2(within->min));
    max = glm::max(min, glm::min(max, glm::ivec2(within->max)));
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
}

}  // namespace

FlatPass::FlatPass() : _pictureProgram(kVertexShader, kPictureShader), _glyphProgram(kVertexShader, kGlyphShader) {
  glBindVertexArray(_layout);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  SetAttribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
  SetAttribute(1, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
  SetAttribute(2, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, color));
  SetAttribute(3, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, effect));
}

RenderStats FlatPass::Draw(const DrawList& list, const Mat4& toClip, std::span<const DrawList::Clip> within) {
  if (list.Runs().empty()) return {};
  Prepare(list);
  glBindVertexArray(_layout);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, std::span(_vertices).size_bytes(), _vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.Indices().size_bytes(), list.Indices().data(), GL_STREAM_DRAW);
  for (const Program* program : {&_pictureProgram, &_glyphProgram}) {
    program->Use();
    glUniformMatrix4fv(program->Uniform("toClip"), 1, GL_FALSE, &toClip[0][0]);
  }
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glm::ivec2 picture{0};
  if (!within.empty()) {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    picture = {viewport[2], viewport[3]};
  }
  for (const Batch& batch : _batches) {
    if (within.empty()) DrawBatch(batch, std::nullopt, toClip, picture);
    for (const DrawList::Clip& part : within) DrawBatch(batch, part, toClip, picture);
  }
  ApplyClip(std::nullopt, std::nullopt);
  return {static_cast<int>(_batches.size()), static_cast<int>(list.Indices().size() / 3)};
}

// A part of the picture costs the runs that may touch it, not all of them: the others would leave its pixels as they
// are, and a software renderer pays for every triangle it is given, wherever it lies.
void FlatPass::DrawBatch(const Batch& batch, const std::optional<DrawList::Clip>& part, const Mat4& toClip,
                         glm::ivec2 picture) const {
  bool bound = false;
  std::uint32_t first = 0, count = 0;
  const auto flush = [&] {
    if (count == 0) return;
    if (!bound) {
      batch.program->Use();
      glBindTexture(GL_TEXTURE_2D, batch.texture);
      ApplyClip(batch.clip, part);
      bound = true;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
    count = 0;
  };
  if (!part) {
    first = batch.firstIndex, count = batch.indexCount;
    return flush();
  }
  const PixelRect within{glm::ivec2(glm::floor(part->min)), glm::ivec2(glm::ceil(part->max))};
  for (const Piece& piece : std::span(_pieces).subspan(batch.firstPiece, batch.pieceCount)) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
      corners[i] = {i & 1 ? piece.high.x : piece.low.x, i & 2 ? piece.high.y : piece.low.y,
                    i & 4 ? piece.high.z : piece.low.z};
    }
    if (!PixelsOf(corners, toClip, picture).Overlaps(within)) {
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
    if (!copy.distances) copy.distances = MakeTexture(GL_R8, texture.width, texture.height);
    glBindTexture(GL_TEXTURE_2D, *copy.distances);
    copy.revision = texture.revision;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width, texture.height, GL_RED, GL_UNSIGNED_BYTE,
                    texture.pixels.data());
  }
  return {*copy.distances, Vec2(0), Vec2(1)};
}

void FlatPass::Prepare(const DrawList& list) {
  _vertices.clear();
  _batches.clear();
  _pieces.clear();
  for (const DrawList::Run& run : list.Runs()) {
    const Paint& paint = run.paint;
    const SpriteAtlas::Region region = RegionOf(paint);
    const bool glyphs = paint.texture && paint.texture->format == Texture::Format::Distance;
    const Vec2 effect = glyphs ? Vec2(paint.edge, paint.softness) : Vec2(paint.grey, 0);
    Piece piece{run.firstIndex, run.indexCount, Vec3(std::numeric_limits<float>::max()),
                Vec3(std::numeric_limits<float>::lowest())};
    for (const DrawVertex& vertex : list.Vertices().subspan(run.firstVertex, run.vertexCount)) {
      piece.low = glm::min(piece.low, vertex.position);
      piece.high = glm::max(piece.high, vertex.position);
      // No camera has filled a render texture that has no picture yet.
      const float alpha = region.texture != 0 ? std::clamp(vertex.color.a, 0.0f, 1.0f) : 0;
      const Color& c = vertex.color;
      _vertices.push_back({vertex.position,
                           region.origin + vertex.uv * region.extent,
                           {c.r * alpha, c.g * alpha, c.b * alpha, alpha * (1 - paint.additive)},
                           effect});
    }
    const auto pieceIndex = static_cast<std::uint32_t>(_pieces.size());
    _pieces.push_back(piece);
    if (!_batches.empty() && _batches.back().texture == region.texture && _batches.back().clip == run.clip) {
      _batches.back().indexCount += run.indexCount;
      ++_batches.back().pieceCount;
    } else {
      _batches.push_back({region.texture, glyphs ? &_glyphProgram : &_pictureProgram, run.clip, run.firstIndex,
                          run.indexCount, pieceIndex, 1});
    }
  }
}

}  // namespace lark::inline engine::gl
