#include "engine/render/gl/mesh_pass.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/render/frame_input.h"

namespace lark::inline engine::gl {
namespace {

// All lighting is per vertex, which keeps a software renderer quick. It is measured against a face that looks straight
// up, so the town seen from above has exactly the colours of its palette: faces turned further from the light fall
// into a cool shade, and faces turned towards it brighten by their shine.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in float shine;
layout(location = 4) in mat4 model;
layout(location = 8) in vec4 tint;
layout(location = 9) in vec4 flash;
uniform mat4 toClip;
uniform vec3 toLight;
out vec4 vColor;
#ifdef FOG
uniform vec2 fogRamp;
out float vFog;
#endif
const vec3 kShade = vec3(0.52, 0.56, 0.72);
void main() {
  gl_Position = toClip * (model * vec4(position, 1.0));
  vec3 x = model[0].xyz, y = model[1].xyz, z = model[2].xyz;
  vec3 facing = normalize(mat3(cross(y, z), cross(z, x), cross(x, y)) * normal);
  float light = shine < 0.0 ? 0.0 : dot(facing, toLight) - toLight.y;
  vec3 lit = color.rgb * tint.rgb * mix(vec3(1.0), kShade, clamp(-light * 0.8, 0.0, 1.0));
  lit = mix(lit, vec3(1.0, 1.0, 0.94), max(light, 0.0) * shine);
  vColor = vec4(mix(lit, flash.rgb, flash.a), color.a * tint.a);
#ifdef FOG
  vFog = (gl_Position.w - fogRamp.x) * fogRamp.y;
#endif
})";

constexpr std::string_view kFragmentShader = R"(
in vec4 vColor;
out vec4 result;
#ifdef FOG
uniform vec3 fogColor;
in float vFog;
#endif
void main() {
#ifdef FOG
  result = vec4(mix(vColor.rgb, fogColor, clamp(vFog, 0.0, 1.0)) * vColor.a, vColor.a);
#else
  result = vec4(vColor.rgb * vColor.a, vColor.a);
#endif
})";

// A software renderer pays for every varying and every operation of each fragment, so a camera without fog gets a
// program that has none. The fogged one is compiled when a camera first needs it.
std::string WithFog(std::string_view source) { return "#define FOG\n" + std::string(source); }

constexpr GLuint kFirstInstanceAttribute = 4;
constexpr GLuint kInstanceAttributes = sizeof(MeshInstance) / sizeof(Vec4);

}  // namespace

MeshPass::MeshCopy::MeshCopy(const Mesh& mesh) {
  glBindVertexArray(layout);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(mesh.indices).size_bytes(), mesh.indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  glBufferData(GL_ARRAY_BUFFER, std::span(mesh.vertices).size_bytes(), mesh.vertices.data(), GL_STATIC_DRAW);
  SetAttribute(0, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, position));
  SetAttribute(1, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  SetAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(MeshVertex), offsetof(MeshVertex, color));
  SetAttribute(3, 1, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, shine));
  for (GLuint i = 0; i < kInstanceAttributes; ++i) glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
}

MeshPass::MeshPass() : _clear(kVertexShader, kFragmentShader) {}

const Program& MeshPass::ProgramFor(const Camera& camera) {
  if (!camera.fog) return _clear;
  if (!_fogged) _fogged.emplace(WithFog(kVertexShader), WithFog(kFragmentShader));
  return *_fogged;
}

RenderStats MeshPass::Draw(std::span<const MeshBatch> batches, const Camera& camera, bool blended,
                           std::span<const DrawList::Clip> within) {
  const Mat4 toClip = camera.WorldToClip();
  const Program& program = ProgramFor(camera);
  program.Use();
  glUniformMatrix4fv(program.Uniform("toClip"), 1, GL_FALSE, &toClip[0][0]);
  glUniform3f(program.Uniform("toLight"), kToLight.x, kToLight.y, kToLight.z);
  if (const std::optional<Fog>& fog = camera.fog) {
    glUniform2f(program.Uniform("fogRamp"), fog->start, 1 / (fog->end - fog->start));
    glUniform3f(program.Uniform("fogColor"), fog->color.r, fog->color.g, fog->color.b);
  }
  glEnable(GL_CULL_FACE);
  (blended ? glEnable : glDisable)(GL_BLEND);
  glDepthMask(!blended);

  // One upload for the instances of every batch, since each upload takes a buffer for the rest of the frame. Drawn
  // within rectangles, each takes only the copies that may show there.
  _mostInstances.Note(_instanceData.size());
  _mostCalls.Note(_calls.size());
  _instanceData.clear();
  _calls.clear();
  const glm::ivec2 picture(camera.PixelSize());
  const auto gather = [&](const DrawList::Clip* part) {
    const PixelRect rect = part ? PixelRect{glm::ivec2(part->min), glm::ivec2(part->max)} : PixelRect{};
    for (const MeshBatch& batch : batches) {
      const std::size_t first = _instanceData.size();
      for (const MeshInstance& instance : batch.instances) {
        if (!part || PixelsOf(*batch.mesh, instance, toClip, picture).Overlaps(rect)) _instanceData.push_back(instance);
      }
      if (_instanceData.size() > first) _calls.push_back({&batch, part, first, _instanceData.size() - first});
    }
  };
  if (within.empty()) gather(nullptr);
  for (const DrawList::Clip& part : within) gather(&part);
  const GLuint instances = _instances.Upload(GL_ARRAY_BUFFER, std::as_bytes(std::span(_instanceData)));

  RenderStats stats;
  for (const Call& call : _calls) {
    if (call.within) {
      const glm::ivec2 min(call.within->min), max(call.within->max);
      glEnable(GL_SCISSOR_TEST);
      glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
    }
    const MeshCopy& copy = _meshes.Of(call.batch->mesh);
    const auto count = static_cast<int>(call.count);
    glBindVertexArray(copy.layout);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
      SetAttribute(kFirstInstanceAttribute + i, 4, GL_FLOAT, sizeof(MeshInstance),
                   call.first * sizeof(MeshInstance) + i * sizeof(Vec4));
    }
    const auto indices = static_cast<int>(call.batch->IndexCount());
    glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_SHORT, nullptr, count);
    stats += {1, count * indices / 3};
    if (call.batch->floorWithin) stats += DrawFloor(call, count);
  }
  glDisable(GL_SCISSOR_TEST);
  return stats;
}

void MeshPass::EndFrame() {
  _meshes.DropOrphans();
  _instances.EndFrame();
  if (++_framesSinceReview < FrameBuffers::kReviewFrames) return;
  _framesSinceReview = 0;
  KeepRoomFor(_instanceData, _mostInstances);
  KeepRoomFor(_calls, _mostCalls);
}

// The floor of a batch that left it out, only where something reaches down to it and within the call's part.
RenderStats MeshPass::DrawFloor(const Call& call, int count) const {
  glm::ivec2 min(call.batch->floorWithin->min), max(call.batch->floorWithin->max);
  if (call.within) {
    min = glm::max(min, glm::ivec2(call.within->min));
    max = glm::min(max, glm::ivec2(call.within->max));
  }
  if (min.x >= max.x || min.y >= max.y) return {};
  glEnable(GL_SCISSOR_TEST);
  glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
  const Mesh& mesh = *call.batch->mesh;
  const std::size_t first = mesh.floor->firstIndex;
  const auto indices = static_cast<int>(mesh.indices.size() - first);
  glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_SHORT,
                          reinterpret_cast<const void*>(first * sizeof(std::uint16_t)), count);
  if (!call.within) glDisable(GL_SCISSOR_TEST);
  return {1, count * indices / 3};
}

}  // namespace lark::inline engine::gl
