#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

namespace lark {
namespace {

// Positive only when the faces are wound to look outwards. Open undersides must lie at y = 0.
float Volume(const Mesh& mesh) {
  float volume = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const auto corner = [&](int k) { return mesh.vertices[mesh.indices[i + k]].position; };
    volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
  }
  return volume;
}

TEST(MeshBuilderTest, SolidsAreClosedAndFaceOutwards) {
  const Outline clockwiseEll = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  const struct {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    float volume;
  } cases[] = {
      {"box", [](auto& b) { b.Box({5, 0, 1}, {2, 3, 4}, kWhite); }, 24},
      {"bevelled", [](auto& b) { b.Box({5, 0, 1}, {2, 3, 4}, kWhite, {.round = 0.2f, .bevel = 0.1f}); }, 23.8f},
      {"concave", [&](auto& b) { b.Extrude({1, 0, 1}, clockwiseEll, 2, kWhite); }, 6},
      {"cone", [](auto& b) { b.Cone({1, 0, 1}, 1, 3, kWhite, 64); }, kPi},
      {"sphere", [](auto& b) { b.Sphere({1, 5, 1}, 1, kWhite, 64); }, 4 * kPi / 3},
      {"rod", [](auto& b) { b.Rod({1, 1, 1}, {1, 4, 5}, 1, kWhite, 64); }, 5 * kPi},
      {"mirrored", [](auto& b) { b.Mirrored([&] { b.Box({5, 0, 1}, {1, 1, 1}, kWhite); }); }, 2},
  };
  for (const auto& [name, build, volume] : cases) {
    MeshBuilder builder;
    build(builder);
    EXPECT_NEAR(Volume(*builder.Build()), volume, volume * 0.01f) << name;
  }
}

}  // namespace
}  // namespace lark
