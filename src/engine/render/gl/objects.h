#pragma once

#include <GLES3/gl31.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

// The OpenGL side of the renderer. Nothing outside engine/render includes these headers.
namespace lark::inline engine::gl {

// Owns one GL object of the kind that `Generate` makes.
template <auto Generate, auto Delete>
class Name {
 public:
  Name() { Generate(1, &_name); }
  ~Name() { Delete(1, &_name); }
  Name(Name&& other) noexcept : _name(std::exchange(other._name, 0)) {}
  Name& operator=(Name&& other) noexcept {
    std::swap(_name, other._name);
    return *this;
  }
  operator GLuint() const { return _name; }

 private:
  GLuint _name = 0;
};

using Buffer = Name<glGenBuffers, glDeleteBuffers>;
using VertexArray = Name<glGenVertexArrays, glDeleteVertexArrays>;
using TextureName = Name<glGenTextures, glDeleteTextures>;
using Framebuffer = Name<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Name<glGenRenderbuffers, glDeleteRenderbuffers>;

class Program {
 public:
  // Throws with the compiler's message. The sources follow a line that names the language's version and asks for
  // highp floats.
  Program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view version = "300 es");
  ~Program() { glDeleteProgram(_name); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void Use() const { glUseProgram(_name); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(_name, name); }

 private:
  GLuint _name;
};

// Buffers for what a pass hands the driver anew every frame. The software renderer reads a buffer in its threads until
// the frame is done, so writing one again within the frame would wait for them, and giving one new storage would have
// the driver allocate and free it, and fault its pages in, every frame. Each upload of a frame therefore takes a buffer
// of its own, which keeps its storage from frame to frame and grows only when an upload outgrows it.
//
// An upload takes the free buffer that fits it most closely, and never one many times its size, so that a large list,
// such as the UI's, keeps to one large buffer whatever comes before it in the frame, rather than leaving its size in
// every buffer it has passed through. A buffer that the last `kReviewFrames` frames have used to a quarter of its
// storage or less gives it back, and one that they have not used at all goes.
class FrameBuffers {
 public:
  static constexpr int kReviewFrames = 60;

  // Binds a buffer that no other upload of this frame has to `target`, fills it with `bytes` and answers its name.
  GLuint Upload(GLenum target, std::span<const std::byte> bytes);
  // The next frame's uploads may take the buffers again.
  void EndFrame();
  // The storage of all the buffers, in bytes.
  std::size_t Storage() const;

 private:
  struct Slot {
    Buffer name;
    std::size_t capacity = 0;
    std::size_t peak = 0;  // The largest upload since the last review.
    bool taken = false;    // By an upload of this frame.
  };
  std::vector<Slot> _slots;
  int _frames = 0;  // Since the last review.
};

// A clamped, smoothly filtered texture with undefined contents, left bound.
TextureName MakeTexture(GLenum format, int width, int height, int levels = 1);
// The same for a texture name that has none yet.
void MakeTexture(GLuint texture, GLenum format, int width, int height, int levels = 1);

// Points attribute `index` into the bound array buffer: `count` floats, or bytes read as 0 to 1.
void SetAttribute(GLuint index, int count, GLenum type, std::size_t stride, std::size_t offset);

// Whether the current context can sample multisampled textures, which GL ES 3.1 brought.
bool HasMultisampledTextures();

// A picture to draw into, with a depth of its own for what is drawn flat over it, and a multisampled, depth-tested
// companion for the 3D world. The companion is a texture where the context can sample one with as many samples (see
// `Resolver`).
class Target {
 public:
  Target(int width, int height);

  void Bind() const;
  void BindMultisampled() const;
  // Copies the pixels from `min` up to `max` of the picture into another framebuffer that holds the picture with its
  // bottom-left corner at `corner`.
  void CopyTo(GLuint framebuffer, glm::ivec2 corner, glm::ivec2 min, glm::ivec2 max) const;

  GLuint Picture() const { return _picture; }
  GLuint PictureFramebuffer() const { return _plain; }
  int Width() const { return _width; }
  int Height() const { return _height; }

 private:
  friend class Resolver;

  int _width, _height;
  TextureName _picture;
  Renderbuffer _plainDepth, _depth;
  std::optional<Renderbuffer> _samples;
  std::optional<TextureName> _sampled;  // In place of `_samples` where the context can sample it.
  GLint _sampleCount = 0;
  Framebuffer _plain, _multisampled;
};

// Averages a target's samples into its picture. With multisampled textures it does so with a program of its own, which
// the driver compiles as it does every other program of the game and can keep on disk between runs; else the driver's
// copy does it, which compiles a program of its own the first time in every process. Both give the same bytes.
class Resolver {
 public:
  Resolver();

  // Over the whole picture, or over the pixels from `min` up to `max` of it. Leaves the target's picture bound.
  void Resolve(const Target& target) const;
  void Resolve(const Target& target, glm::ivec2 min, glm::ivec2 max) const;
  // Whether it can also average them into another framebuffer, such as a window's, where the picture lies with its
  // bottom-left corner at a pixel other than the first; the driver's copy cannot.
  bool ResolvesElsewhere(const Target& target) const;
  // Over the pixels from `min` up to `max` of the picture, into `framebuffer`, which holds a picture of the target's
  // size with its bottom-left corner at `corner`, which must be 0 unless it resolves elsewhere. Leaves `framebuffer`
  // bound, with the picture's place as its viewport where it resolves elsewhere.
  void Resolve(const Target& target, glm::ivec2 min, glm::ivec2 max, GLuint framebuffer, glm::ivec2 corner) const;
  // Copies the pixels from `min` up to `max` of a `picture` of `size` as they are, in the same way.
  void Copy(GLuint picture, glm::ivec2 size, glm::ivec2 min, glm::ivec2 max, GLuint framebuffer,
            glm::ivec2 corner) const;

 private:
  // Draws the triangle that covers the view over the pixels from `min` up to `max`, with what `use` binds.
  void Cover(glm::ivec2 size, glm::ivec2 min, glm::ivec2 max, GLuint framebuffer, glm::ivec2 corner,
             const std::function<void()>& use) const;

  mutable std::optional<Program> _copy;
  mutable GLint _copyCorner = -1;
  std::optional<Program> _program;
  GLint _count = -1, _corner = -1;
  VertexArray _noAttributes;
};

}  // namespace lark::inline engine::gl
