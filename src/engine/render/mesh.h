#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace lark::inline engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  std::array<std::uint8_t, 4> color;
  float shine;  // How strongly a face turned to the light brightens; negative ignores the light altogether.
};

// A soft patch of shade that a model drops on the ground, wherever the model is.
struct ContactShadow {
  Vec3 centre;  // Of the part that casts it; the higher, the further the shade falls from the model.
  Vec2 size;    // Along x and z.
  bool round;
};

// An endless flat ground under all the rest of the scene, looking straight up: the mesh's last triangles, from
// `firstIndex` on. A face that looks straight up shows exactly its colour, so a camera may clear its picture with that
// colour and leave these triangles out, sparing a software renderer a pass over the whole picture.
struct Floor {
  std::array<std::uint8_t, 4> color;
  float height;
  std::size_t firstIndex;
};

// A model with vertex colours, made by MeshBuilder and never changed afterwards. Everything that shows the same Mesh
// is drawn in one call, so build each model once and share it.
struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;
  std::vector<ContactShadow> shadows;
  std::optional<Floor> floor;
  Vec3 boundsMin{0}, boundsMax{0};
  bool translucent = false;  // Some colour is not opaque, so the mesh is blended after the solid ones.

  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace lark::inline engine
