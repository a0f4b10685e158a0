/*
 * Builds small meshes and checks them by number, without drawing them. A signed volume tells
 * whether a solid is closed and wound outwards; the index, height and colour kept for a floor tell
 * how it was placed, and wrong uses of a floor must throw.
 */
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

namespace lark {
namespace {

// Positive only when the faces are wound to look outwards. Open undersides must lie at y = 0.
float Volume(const Mesh& mesh) {
  float volume = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const auto corner = [&](int k) { return mesh.vertices[mesh.indices[i + k]].position; };
    // The signed volume of the tetrahedron between the origin and this triangle. A face at y = 0
    // lies in a plane through the origin and adds nothing, so leaving it out changes nothing.
    volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
  }
  return volume;
}

TEST(MeshBuilderTest, SolidsAreClosedAndFaceOutwards) {
  // Its area is 2 * 2 - 1 = 3, so extruded by 2 it holds 6. Wound inwards because of its order, it
  // would give -6.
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
    // The 1% leaves room for round solids having flat sides: a circle of 64 sides has about 0.16%
    // less area.
    EXPECT_NEAR(Volume(*builder.Build()), volume, volume * 0.01f) << name;
  }
}

TEST(MeshBuilderTest, AFloorIsTheLastPartUnderTheRestAndLooksStraightUp) {
  const struct {
    const char* name;
    std::function<void(MeshBuilder&)> build;
  } wrong[] = {
      {"two floors", [](auto& b) { b.Floor(0, 10, kWhite), b.Floor(0, 10, kWhite); }},
      {"a part after the floor", [](auto& b) { b.Floor(0, 10, kWhite), b.Rect({0, 1, 0}, Vec2(1), kWhite); }},
      {"a part under the floor", [](auto& b) { b.Rect({0, -1, 0}, Vec2(1), kWhite), b.Floor(0, 10, kWhite); }},
      {"a turned floor", [](auto& b) { b.Place({.angles = {10, 0, 0}}, [&] { b.Floor(0, 10, kWhite); }); }},
      {"a see-through floor", [](auto& b) { b.Floor(0, 10, kWhite.WithAlpha(0.5f)); }},
  };
  for (const auto& [name, build] : wrong) {
    MeshBuilder b;
    // Passes whether adding the part throws or Build does.
    EXPECT_THROW((build(b), b.Build()), std::exception) << name;
  }
  MeshBuilder b;
  b.Rect({0, 0.1f, 0}, Vec2(1), kWhite);
  b.Place({.position = {0, 1, 0}, .scale = {2, 3, 2}}, [&] { b.Floor(-0.5f, 10, Rgb(0x336699)); });
  const MeshPtr mesh = b.Build();
  // The rectangle's two triangles take indices 0 to 5.
  EXPECT_EQ(mesh->floor->firstIndex, 6u);
  // Scaled first and then moved: -0.5 * 3 + 1 = -0.5.
  EXPECT_EQ(mesh->floor->height, -0.5f);
  EXPECT_EQ(mesh->floor->color, (std::array<std::uint8_t, 4>{0x33, 0x66, 0x99, 0xff}));
}

}  // namespace
}  // namespace lark
