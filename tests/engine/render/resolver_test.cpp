/*
 * Checks that the resolver turns multisampled drawing into the same bytes as the driver's own
 * blit, and that resolving a part leaves the other pixels and the GL settings alone. The fixture
 * draws a fan of slivers into the multisampled side of a target, then fills its plain picture with
 * white, so a resolve that did nothing would show. Both tests resolve, read the picture back as
 * bytes, and skip where multisampled textures are missing.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/render/gl/objects.h"
#include "platform/desktop/offscreen.h"

namespace lark {
namespace {

constexpr int kSize = 96;

// A fan of thin slivers around the middle, each of its own colour and partly clear, blended over a half clear grey, so
// that most pixels hold samples of several colours, with every remainder of their sum.
constexpr std::string_view kFanVertexShader = R"(
flat out vec4 vColor;
void main() {
  int sliver = gl_VertexID / 3, corner = gl_VertexID % 3;
  float angle = (float(sliver) + (corner == 2 ? 0.61 : 0.0)) * 0.2113;
  float reach = corner == 0 ? 0.0 : 1.3;
  gl_Position = vec4(reach * cos(angle), reach * sin(angle), 0.0, 1.0);
  float t = float(sliver);
  vColor = vec4(fract(t * 0.137), fract(t * 0.291), fract(t * 0.533), 0.35 + 0.6 * fract(t * 0.711));
})";

constexpr std::string_view kFanFragmentShader = R"(
flat in vec4 vColor;
out vec4 result;
void main() { result = vec4(vColor.rgb * vColor.a, vColor.a); })";

// Slivers start 0.2113 radians apart, and the last one ends at 29.61 * 0.2113 = 6.26, just short
// of a full turn of 6.28, so no two overlap.
constexpr int kSlivers = 30;

std::vector<std::uint8_t> ReadBound() {
  std::vector<std::uint8_t> pixels(4 * kSize * kSize);
  glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

class ResolverTest : public testing::Test {
 protected:
  ResolverTest() {
    // This return does not skip a test, so each test repeats the check before it resolves.
    if (!gl::HasMultisampledTextures()) return;
    target.BindMultisampled();
    glClearColor(0.25f, 0.25f, 0.25f, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Left on, as the world's last pass leaves it: a copy must not blend.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    fan.Use();
    glBindVertexArray(noAttributes);
    glDrawArrays(GL_TRIANGLES, 0, 3 * kSlivers);
    // What the picture held before.
    target.Bind();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // What the driver's own copy makes of the samples.
  std::vector<std::uint8_t> CopiedByTheDriver() {
    const gl::TextureName picture = gl::MakeTexture(GL_RGBA8, kSize, kSize);
    const gl::Framebuffer copy;
    glBindFramebuffer(GL_FRAMEBUFFER, copy);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
    target.BindMultisampled();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy);
    glBlitFramebuffer(0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The blit left the multisampled framebuffer bound for reading, and glReadPixels cannot read
    // from one.
    glBindFramebuffer(GL_FRAMEBUFFER, copy);
    return ReadBound();
  }

  std::vector<std::uint8_t> Resolved() {
    target.Bind();
    return ReadBound();
  }

  // Declared first, so that it is built before the GL objects below and destroyed after them.
  platform::Offscreen context;
  gl::Target target{kSize, kSize};
  gl::Program fan{kFanVertexShader, kFanFragmentShader};
  gl::VertexArray noAttributes;
  gl::Resolver resolver;
};

TEST_F(ResolverTest, GivesTheBytesOfTheDriversOwnCopy) {
  if (!gl::HasMultisampledTextures()) GTEST_SKIP() << "the driver's copy is the only one here";
  resolver.Resolve(target);
  const std::vector<std::uint8_t> resolved = Resolved();
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < resolved.size(); i += 4) {
    colours.insert(resolved[i] | resolved[i + 1] << 8 | resolved[i + 2] << 16 | resolved[i + 3] << 24);
  }
  // Thirty flat slivers and the background give 31 colours on their own, so passing 90 needs many
  // edge pixels with mixed samples.
  ASSERT_GT(colours.size(), 3u * kSlivers) << "the fixture has too few edges to tell copies apart";
  EXPECT_TRUE(resolved == CopiedByTheDriver());
}

TEST_F(ResolverTest, APartChangesOnlyItsPixelsAndLeavesTheSettingsAsTheyWere) {
  if (!gl::HasMultisampledTextures()) GTEST_SKIP() << "the driver's copy is the only one here";
  resolver.Resolve(target);
  const std::vector<std::uint8_t> before = Resolved();
  // Only the samples change here; the picture still holds the first resolve, so old and new pixels
  // can be told apart.
  target.BindMultisampled();
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0.5f, 0.5f);
  glClear(GL_COLOR_BUFFER_BIT);

  glEnable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  // This 3 by 4 box lies wholly outside the part resolved below, so a resolve that obeyed the
  // scissor would change nothing there.
  glScissor(1, 2, 3, 4);
  glDisable(GL_DEPTH_TEST);
  fan.Use();
  GLint fanName = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &fanName);
  // The maximum is exclusive: 20 by 5 pixels change, while x = 30 and y = 25 keep their old bytes.
  const glm::ivec2 min{10, 20}, max{30, 25};
  resolver.Resolve(target, min, max);

  EXPECT_TRUE(glIsEnabled(GL_BLEND) && glIsEnabled(GL_CULL_FACE) && glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  GLint scissor[4] = {}, bound = 0;
  glGetIntegerv(GL_SCISSOR_BOX, scissor);
  glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
  EXPECT_THAT(scissor, testing::ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(bound, fanName);
  glDisable(GL_SCISSOR_TEST);

  const std::vector<std::uint8_t> after = Resolved();
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const bool inside = x >= min.x && x < max.x && y >= min.y && y < max.y;
      const std::size_t at = 4 * (y * kSize + x);
      const std::vector<std::uint8_t> pixel(after.begin() + at, after.begin() + at + 4);
      if (inside) {
        // A half is 127.5 of 255, expected here as 128. Blending over the old picture would leave
        // traces of its colours.
        ASSERT_THAT(pixel, testing::ElementsAre(0, 0, 128, 128)) << x << ", " << y;
      } else {
        ASSERT_TRUE(std::equal(pixel.begin(), pixel.end(), before.begin() + at)) << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace lark
