#pragma once

#include <utility>

#include "engine/core/color.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable.h"

namespace lark::inline engine {

// Shows a mesh, with its contact shadows, at its node. The values below cost no extra draw call. Mirror a model in
// the MeshBuilder: a negative node scale turns it inside out.
class MeshRenderer : public Renderable {
 public:
  explicit MeshRenderer(MeshPtr mesh = nullptr) : mesh(std::move(mesh)) {}

  MeshPtr mesh;
  Color tint = kWhite;   // Multiplies the mesh's colours; an alpha below 1 makes it see-through.
  Color flash = kClear;  // Covers the lit mesh by its alpha: a glow, a warning pulse, a hit.
  bool castsShadow = true;

  void Submit(WorldView& view) const override;

 private:
  void CloneTo(Node& copy) const override;
};

// A new child that shows the mesh.
MeshRenderer& AddMesh(Node& parent, std::string name, MeshPtr mesh, Vec3 localPosition = Vec3(0));

}  // namespace lark::inline engine
