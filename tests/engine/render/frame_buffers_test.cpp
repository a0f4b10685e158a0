#include <gmock/gmock.h>

#include <set>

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

// The storage of those of `names` that are still buffers.
GLint64 StorageOf(const std::set<GLuint>& names) {
  GLint64 total = 0;
  for (const GLuint name : names) {
    if (!glIsBuffer(name)) continue;
    glBindBuffer(GL_ARRAY_BUFFER, name);
    total += Storage();
  }
  return total;
}

// Uploads one frame of these sizes, checking that each upload has a buffer of its own that holds its bytes, and adds
// the buffers' names to `names`.
void UploadFrame(gl::FrameBuffers& buffers, const std::vector<std::size_t>& sizes, std::set<GLuint>& names,
                 int seed = 0) {
  std::set<GLuint> taken;
  for (const std::size_t size : sizes) {
    SCOPED_TRACE(testing::Message() << "an upload of " << size << " bytes");
    const std::vector<std::byte> bytes = Bytes(size, seed);
    const GLuint name = buffers.Upload(GL_ARRAY_BUFFER, bytes);
    GLint bound = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), name);
    EXPECT_GE(Storage(), static_cast<GLint64>(size));
    if (size > 0) EXPECT_TRUE(Held(size) == bytes);
    EXPECT_TRUE(taken.insert(name).second) << "another upload of the frame has that buffer";
    names.insert(name);
  }
  buffers.EndFrame();
}

TEST(FrameBuffersTest, EachUploadOfAFrameHasABufferOfItsOwnThatKeepsItsStorageFromFrameToFrame) {
  platform::Offscreen context;
  gl::FrameBuffers buffers;
  // The sizes each frame uploads, in their order.
  const std::vector<std::vector<std::size_t>> frames = {{100, 3000}, {40, 5000, 0}, {100, 3000, 70}, {}, {60}};
  std::set<GLuint> names;
  for (std::size_t frame = 0; frame < frames.size(); ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    UploadFrame(buffers, frames[frame], names, static_cast<int>(frame));
  }
  EXPECT_EQ(names.size(), 3u) << "later frames take the buffers again";
  // Those that fit keep their storage.
  const GLint64 storage = StorageOf(names);
  UploadFrame(buffers, {5000, 70, 100}, names);
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(StorageOf(names), storage);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(FrameBuffersTest, ALargeUploadKeepsToOneBufferWhereverItComesInTheFrame) {
  platform::Offscreen context;
  gl::FrameBuffers buffers;
  constexpr std::size_t kLarge = 1 << 20, kSmall = 1000;
  std::set<GLuint> names;
  // As the UI does when more or fewer lists are drawn before it.
  for (int frame = 0; frame < 10; ++frame) {
    std::vector<std::size_t> sizes(frame % 4, kSmall);
    sizes.push_back(kLarge);
    UploadFrame(buffers, sizes, names, frame);
  }
  EXPECT_LE(StorageOf(names), static_cast<GLint64>(kLarge + 3 * 1024));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(FrameBuffersTest, StorageThatRecentFramesDidNotNeedIsGivenBack) {
  platform::Offscreen context;
  gl::FrameBuffers buffers;
  constexpr int kReview = gl::FrameBuffers::kReviewFrames;
  std::set<GLuint> names;
  UploadFrame(buffers, {1 << 20, 5000}, names);
  // A use that stays the same keeps its buffers and their storage, review after review.
  for (int frame = 0; frame < 2 * kReview; ++frame) UploadFrame(buffers, {3000, 5000}, names);
  const std::set<GLuint> steady = names;
  const GLint64 storage = StorageOf(names);
  EXPECT_LE(storage, 2 * 8192) << "the large buffer gave its storage back";
  for (int frame = 0; frame < 3 * kReview; ++frame) UploadFrame(buffers, {3000, 5000}, names);
  EXPECT_EQ(names, steady);
  EXPECT_EQ(StorageOf(names), storage);
  // Buffers that no frame uses go, and a frame after that gets new ones.
  for (int frame = 0; frame < 2 * kReview; ++frame) UploadFrame(buffers, {}, names);
  EXPECT_EQ(StorageOf(names), 0);
  UploadFrame(buffers, {3000}, names);
  EXPECT_EQ(StorageOf(names), 4096);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace lark
