#include <gmock/gmock.h>

#include "engine/render/gl/objects.h"
#include "platform/desktop/offscreen.h"

namespace lark {
namespace {

std::vector<std::byte> Bytes(std::size_t count, int seed) {
  std::vector<std::byte> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = std::byte((i * 7 + seed) & 0xff);
  return bytes;
}

// The storage of the buffer bound to GL_ARRAY_BUFFER.
GLint64 Storage() {
  GLint64 size = 0;
  glGetBufferParameteri64v(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  return size;
}

// The first `count` bytes in it.
std::vector<std::byte> Held(std::size_t count) {
  const auto* at = static_cast<const std::byte*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, count, GL_MAP_READ_BIT));
  std::vector<std::byte> held(at, at + count);
  glUnmapBuffer(GL_ARRAY_BUFFER);
  return held;
}

TEST(FrameBuffersTest, EachUploadOfAFrameHasABufferOfItsOwnThatKeepsItsStorageFromFrameToFrame) {
  platform::Offscreen context;
  gl::FrameBuffers buffers;
  // The sizes each frame uploads, in their order.
  const std::vector<std::vector<std::size_t>> frames = {{100, 3000}, {40, 5000, 0}, {100, 3000, 70}, {}, {1}};
  std::vector<GLuint> names;     // Of the frame's uploads, by their place in it.
  std::vector<GLint64> storage;  // The same.
  for (std::size_t frame = 0; frame < frames.size(); ++frame) {
    for (std::size_t place = 0; place < frames[frame].size(); ++place) {
      const std::size_t size = frames[frame][place];
      SCOPED_TRACE(testing::Message() << "frame " << frame << ", upload " << place << " of " << size << " bytes");
      const std::vector<std::byte> bytes = Bytes(size, static_cast<int>(frame));
      const GLuint name = buffers.Upload(GL_ARRAY_BUFFER, bytes);
      GLint bound = 0;
      glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
      EXPECT_EQ(static_cast<GLuint>(bound), name);
      EXPECT_GE(Storage(), static_cast<GLint64>(size));
      if (size > 0) EXPECT_TRUE(Held(size) == bytes);
      if (place == names.size()) {
        // Another upload in the frame than any before: a buffer that no earlier upload of this frame has.
        EXPECT_THAT(names, testing::Not(testing::Contains(name)));
        names.push_back(name);
        storage.push_back(Storage());
        continue;
      }
      EXPECT_EQ(name, names[place]) << "a later frame takes the buffers again";
      if (static_cast<GLint64>(size) <= storage[place]) {
        EXPECT_EQ(Storage(), storage[place]) << "an upload that fits keeps the storage";
      }
      storage[place] = Storage();
    }
    buffers.EndFrame();
  }
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace lark
