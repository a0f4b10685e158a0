#include "engine/render/gl/objects.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lark::inline engine::gl {
namespace {

constexpr int kSamples = 4;

void AttachShader(GLuint program, GLenum kind, std::string_view body) {
  const std::string source = "#version 300 es\nprecision highp float;\n" + std::string(body);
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

}  // namespace

Program::Program(std::string_view vertexSource, std::string_view fragmentSource) : _name(glCreateProgram()) {
  AttachShader(_name, GL_VERTEX_SHADER, vertexSource);
  AttachShader(_name, GL_FRAGMENT_SHADER, fragmentSource);
  glLinkProgram(_name);
  GLint linked = 0;
  glGetProgramiv(_name, GL_LINK_STATUS, &linked);
  char log[1024] = {};
  glGetProgramInfoLog(_name, sizeof log, nullptr, log);
  if (!linked) throw std::runtime_error(std::string("A shader does not link: ") + log);
}

TextureName MakeTexture(GLenum format, int width, int height, int levels) {
  TextureName texture;
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, levels, format, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

void SetAttribute(GLuint index, int count, GLenum type, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, type, type != GL_FLOAT, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
}

Target::Target(int width, int height) : _width(width), _height(height), _picture(MakeTexture(GL_RGBA8, width, height)) {
  glBindFramebuffer(GL_FRAMEBUFFER, _plain);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _picture, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, _plainDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _plainDepth);

  GLint mostSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
  glBindFramebuffer(GL_FRAMEBUFFER, _multisampled);
  const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(kSamples, mostSamples), format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
  };
  attach(_samples, GL_RGBA8, GL_COLOR_ATTACHMENT0);
  attach(_depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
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

void Target::Resolve() const { Resolve({0, 0}, {_width, _height}); }

void Target::Resolve(glm::ivec2 min, glm::ivec2 max) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampled);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _plain);
  glBlitFramebuffer(min.x, min.y, max.x, max.y, min.x, min.y, max.x, max.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void Target::CopyTo(GLuint framebuffer, glm::ivec2 corner, glm::ivec2 min, glm::ivec2 max) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _plain);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  const glm::ivec2 low = corner + min, high = corner + max;
  glBlitFramebuffer(min.x, min.y, max.x, max.y, low.x, low.y, high.x, high.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace lark::inline engine::gl
