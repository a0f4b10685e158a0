/*
 * Hands a node's mesh to the view with the node's world matrix, and carries its settings over to
 * clones.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/world_view.h"
#include "engine/scene/node.h"

namespace lark::inline engine {

void MeshRenderer::Submit(WorldView& view) const {
  // A tint faded to zero alpha skips the whole submission, so the shadow goes with it.
  if (mesh && tint.a > 0) view.AddMesh(mesh, {GetNode().WorldMatrix(), tint, flash}, castsShadow);
}

void MeshRenderer::CloneTo(Node& copy) const {
  auto& twin = copy.Add<MeshRenderer>(mesh);
  twin.tint = tint;
  twin.flash = flash;
  twin.castsShadow = castsShadow;
}

MeshRenderer& AddMesh(Node& parent, std::string name, MeshPtr mesh, Vec3 localPosition) {
  return parent.AddChild(std::move(name)).SetLocalPosition(localPosition).Add<MeshRenderer>(std::move(mesh));
}

}  // namespace lark::inline engine
