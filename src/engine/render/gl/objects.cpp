/*
 * Makes and fills the GL objects that drawing passes share, and moves finished pictures between
 * framebuffers; all of it needs a current context. Per-frame data goes through a pool of buffers
 * that one frame claims and its end frees, with a periodic review that trims the pool. A target
 * pairs a plain picture with a multisampled framebuffer: drawing goes into the latter, and a
 * resolve averages it into the picture or another framebuffer. That resolve runs either as a
 * shader over one covering triangle or as the driver's blit, depending on which kind of storage
 * the target could get.
 */
#include "engine/render/gl/objects.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>
#include <string>

namespace lark::inline engine::gl {
namespace {

// An upper limit: a target takes fewer where the driver's own maximum is lower.
constexpr int kSamples = 4;
// How many times what it holds a buffer's storage may be.
constexpr std::size_t kMostToSpare = 4;

// The version line has to come first in a GLSL source, so callers pass bodies without one.
// Deleting the shader once it is attached only marks it, and it lives on for as long as the
// program holds it. The log is read before that, while the name is still valid.
void AttachShader(GLuint program, GLenum kind, std::string_view version, std::string_view body) {
  const std::string source = "#version " + std::string(version) + "\nprecision highp float;\n" + std::string(body);
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  glAttachShader(program, shader);
  glDeleteShader(shader);
  if (!compiled) throw std::runtime_error(std::string("A shader does not compile: ") + log);
}

// One triangle that covers the whole view.
constexpr std::string_view kCoverVertexShader = R"(
void main() {
  gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
})";

// The samples are summed in their order and the sum scaled by the reciprocal of their count, which is how the
// driver's own copy averages them, so that both round alike.
constexpr std::string_view kResolveShader = R"(
uniform highp sampler2DMS samples;
uniform int count;
uniform ivec2 corner;
out vec4 result;
void main() {
  ivec2 at = ivec2(gl_FragCoord.xy) - corner;
  vec4 sum = vec4(0.0);
  for (int i = 0; i < count; ++i) sum += texelFetch(samples, at, i);
  result = sum * (1.0 / float(count));
})";

// A picture's pixels as they are.
constexpr std::string_view kCopyShader = R"(
uniform sampler2D picture;
uniform ivec2 corner;
out vec4 result;
void main() { result = texelFetch(picture, ivec2(gl_FragCoord.xy) - corner, 0); })";

}  // namespace

Program::Program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view version)
    : _name(glCreateProgram()) {
  AttachShader(_name, GL_VERTEX_SHADER, version, vertexSource);
  AttachShader(_name, GL_FRAGMENT_SHADER, version, fragmentSource);
  glLinkProgram(_name);
  GLint linked = 0;
  glGetProgramiv(_name, GL_LINK_STATUS, &linked);
  char log[1024] = {};
  glGetProgramInfoLog(_name, sizeof log, nullptr, log);
  if (!linked) throw std::runtime_error(std::string("A shader does not link: ") + log);
}

// For 1000 bytes the size to grow to is 1024, so free buffers of up to 4096 bytes are considered.
// Of 512, 2048 and 8192, the last is passed over and 2048 wins; without the 2048, the 512 would
// grow to 1024. An empty upload counts as a size of 1, still gets a buffer, and writes nothing.
GLuint FrameBuffers::Upload(GLenum target, std::span<const std::byte> bytes) {
  // The free buffer with the least storage that holds the bytes, unless it holds more than four times what they would
  // grow one to, which a later upload of the frame may need; failing that, the largest that does not hold them, which
  // grows. Else a new one.
  const std::size_t needed = bytes.size();
  Slot* best = nullptr;
  for (Slot& slot : _slots) {
    if (slot.taken || slot.capacity > kMostToSpare * std::bit_ceil(needed)) continue;
    const bool fits = slot.capacity >= needed;
    const bool bestFits = best && best->capacity >= needed;
    // A buffer that fits beats one that does not; among those that fit the smaller wins, and among
    // those that do not, the larger.
    if (!best || (fits ? !bestFits || slot.capacity < best->capacity : !bestFits && slot.capacity > best->capacity)) {
      best = &slot;
    }
  }
  Slot& slot = best ? *best : _slots.emplace_back();
  slot.taken = true;
  slot.peak = std::max(slot.peak, bytes.size());
  glBindBuffer(target, slot.name);
  if (needed > slot.capacity) {
    // With room to spare, so that a scene that grows a little at a time seldom makes the driver allocate again.
    slot.capacity = std::bit_ceil(needed);
    glBufferData(target, static_cast<GLsizeiptr>(slot.capacity), nullptr, GL_STREAM_DRAW);
  }
  // Only the front of the storage is written. What lies past the bytes is left over from earlier
  // uploads or undefined, so draws must stay within what they uploaded.
  if (!bytes.empty()) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
  return slot.name;
}

void FrameBuffers::EndFrame() {
  for (Slot& slot : _slots) slot.taken = false;
  if (++_frames < kReviewFrames) return;
  _frames = 0;
  // A peak of zero also covers buffers that had only empty uploads. These go first, so that the
  // loop below replaces only buffers that saw use: one of 4096 bytes is replaced at a peak of 1024
  // but kept at 1025. The assignment swaps names, so the temporary deletes the old buffer.
  std::erase_if(_slots, [](const Slot& slot) { return slot.peak == 0; });
  for (Slot& slot : _slots) {
    // A new name with no storage, which the next upload gives the size it needs.
    if (slot.peak <= slot.capacity / kMostToSpare) slot = Slot{};
    slot.peak = 0;
  }
}

std::size_t FrameBuffers::Storage() const {
  std::size_t bytes = 0;
  for (const Slot& slot : _slots) bytes += slot.capacity;
  return bytes;
}

TextureName MakeTexture(GLenum format, int width, int height, int levels) {
  TextureName texture;
  MakeTexture(texture, format, width, height, levels);
  return texture;
}

// The storage is immutable, so a name can go through here only once. With several levels, sampling
// filters within the nearest one and does not blend between two; filling the levels is left to the
// caller.
void MakeTexture(GLuint texture, GLenum format, int width, int height, int levels) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, levels, format, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The vertex array bound at the time records this, together with the array buffer bound at the
// time, so both must be bound first. Types other than float are normalized: an unsigned byte of
// 255 reads as 1.
void SetAttribute(GLuint index, int count, GLenum type, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, type, type != GL_FLOAT, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
}

bool HasMultisampledTextures() {
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  return major > 3 || (major == 3 && minor >= 1);
}

Target::Target(int width, int height) : _width(width), _height(height), _picture(MakeTexture(GL_RGBA8, width, height)) {
  glBindFramebuffer(GL_FRAMEBUFFER, _plain);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _picture, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, _plainDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _plainDepth);

  GLint mostSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
  const GLsizei samples = std::min(kSamples, mostSamples);
  glBindFramebuffer(GL_FRAMEBUFFER, _multisampled);
  const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
  };
  attach(_depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
  // Stays zero on a context without such textures, which then takes the renderbuffer below.
  GLint mostTextureSamples = 0;
  if (HasMultisampledTextures()) glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &mostTextureSamples);
  if (mostTextureSamples >= samples) {
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, _sampled.emplace());
    // Fixed sample locations are required because the depth beside this texture is a renderbuffer;
    // a mix of the two is incomplete without them.
    glTexStorage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, width, height, GL_TRUE);
    // The driver may give more samples than asked for, and the resolve must sum and divide by the
    // real number.
    glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &_sampleCount);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, *_sampled, 0);
    // A driver that gave the depth other samples than the texture cannot draw into both: the renderbuffer does then.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, 0, 0);
      _sampled.reset();
    }
  }
  // Reached both when the texture was never tried and when it was dropped above, so exactly one of
  // the two holds the color.
  if (!_sampled) attach(_samples.emplace(), GL_RGBA8, GL_COLOR_ATTACHMENT0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("The graphics driver cannot draw a picture of this size");
  }
}

void Target::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _plain);
  glViewport(0, 0, _width, _height);
}

void Target::BindMultisampled() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _multisampled);
  glViewport(0, 0, _width, _height);
}

Resolver::Resolver() {
  if (!HasMultisampledTextures()) return;
  // Multisampled samplers need this newer language version. Without the program, targets have no
  // sampled texture either, as both ask the same question of the context.
  _program.emplace(kCoverVertexShader, kResolveShader, "310 es");
  _program->Use();
  // A uniform keeps its value in the program, so the texture unit is set just once.
  glUniform1i(_program->Uniform("samples"), 0);
  _count = _program->Uniform("count");
  _corner = _program->Uniform("corner");
}

void Resolver::Resolve(const Target& target) const { Resolve(target, {0, 0}, {target._width, target._height}); }

void Resolver::Resolve(const Target& target, glm::ivec2 min, glm::ivec2 max) const {
  Resolve(target, min, max, target._plain, glm::ivec2(0));
}

bool Resolver::ResolvesElsewhere(const Target& target) const { return target._sampled.has_value(); }

void Resolver::Resolve(const Target& target, glm::ivec2 min, glm::ivec2 max, GLuint framebuffer,
                       glm::ivec2 corner) const {
  // A multisampled blit must have equal source and destination rectangles, so `corner` has no part
  // in this branch. Afterwards both the read and the draw binding are set to `framebuffer`.
  if (!target._sampled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target._multisampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(min.x, min.y, max.x, max.y, min.x, min.y, max.x, max.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return;
  }
  Cover({target._width, target._height}, min, max, framebuffer, corner, [&] {
    _program->Use();
    // Set on each call, since the sample count belongs to the target and the corner to the call.
    glUniform1i(_count, target._sampleCount);
    glUniform2i(_corner, corner.x, corner.y);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, *target._sampled);
  });
}

void Resolver::Copy(GLuint picture, glm::ivec2 size, glm::ivec2 min, glm::ivec2 max, GLuint framebuffer,
                    glm::ivec2 corner) const {
  // `Cover` puts back the multisampled binding but not this one, which the copy replaces.
  GLint texture = 0;
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  Cover(size, min, max, framebuffer, corner, [&] {
    // Made when first needed, since most pictures need none.
    if (!_copy) {
      _copy.emplace(kCoverVertexShader, kCopyShader);
      _copy->Use();
      glUniform1i(_copy->Uniform("picture"), 0);
      _copyCorner = _copy->Uniform("corner");
    }
    _copy->Use();
    glUniform2i(_copyCorner, corner.x, corner.y);
    glBindTexture(GL_TEXTURE_2D, picture);
  });
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
}

void Resolver::Cover(glm::ivec2 size, glm::ivec2 min, glm::ivec2 max, GLuint framebuffer, glm::ivec2 corner,
                     const std::function<void()>& use) const {
  // As a copy, it leaves every setting as it found it.
  GLint program = 0, layout = 0, unit = 0, sampled = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &layout);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  glActiveTexture(GL_TEXTURE0);
  // Contexts before 3.1 do not know this binding, and `_program` exists only where they do.
  if (_program) glGetIntegerv(GL_TEXTURE_BINDING_2D_MULTISAMPLE, &sampled);
  GLint scissor[4] = {};
  glGetIntegerv(GL_SCISSOR_BOX, scissor);
  // Each of these could drop or alter the triangle's pixels. The scissor test is then turned on
  // again with a rectangle of its own.
  const GLenum switches[] = {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST};
  bool wasOn[std::size(switches)];
  for (std::size_t i = 0; i < std::size(switches); ++i) {
    wasOn[i] = glIsEnabled(switches[i]);
    glDisable(switches[i]);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // The viewport spans the whole picture and the scissor cuts out the part. With `corner` (100,
  // 50), `min` (10, 20) and `max` (30, 60), the scissor is 20 by 40 pixels at (110, 70), and its
  // first fragment, less the corner, reads pixel (10, 20).
  glViewport(corner.x, corner.y, size.x, size.y);
  glEnable(GL_SCISSOR_TEST);
  glScissor(corner.x + min.x, corner.y + min.y, max.x - min.x, max.y - min.y);
  use();
  // The vertex shader works from the vertex number alone, so an empty layout keeps the caller's
  // attributes out of the draw.
  glBindVertexArray(_noAttributes);
  glDrawArrays(GL_TRIANGLES, 0, 3);

  glBindVertexArray(layout);
  // Must come before the unit is switched back, since the binding was read from unit 0.
  if (_program) glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, sampled);
  glActiveTexture(unit);
  glUseProgram(program);
  glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
  for (std::size_t i = 0; i < std::size(switches); ++i) (wasOn[i] ? glEnable : glDisable)(switches[i]);
}

// The picture has one sample per pixel, so unlike a multisampled blit this one may shift: with
// `corner` (100, 50), pixel (10, 20) lands on (110, 70). The read and draw bindings are left on
// different framebuffers.
void Target::CopyTo(GLuint framebuffer, glm::ivec2 corner, glm::ivec2 min, glm::ivec2 max) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _plain);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  const glm::ivec2 low = corner + min, high = corner + max;
  glBlitFramebuffer(min.x, min.y, max.x, max.y, low.x, low.y, high.x, high.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace lark::inline engine::gl
