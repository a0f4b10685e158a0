/*
 * Builds a Model's mesh from its recipe on the first Get and hands out that same mesh afterwards.
 */
#include "gameplay/models/model.h"

#include "engine/render/mesh_renderer.h"

namespace lark::gameplay {

Model::Model(Recipe recipe) : _shared(std::make_shared<Shared>(std::move(recipe))) {}

const MeshPtr& Model::Get() const {
  if (!_shared->mesh) {
    MeshBuilder builder;
    _shared->recipe(builder);
    _shared->mesh = builder.Build();
  }
  return _shared->mesh;
}

NodeBuilder ModelTemplate(Model::Recipe recipe) {
  // Copies of the template share this Model, and so its one mesh.
  return [model = Model(std::move(recipe))](Node& node) { node.Add<MeshRenderer>(model.Get()); };
}

}  // namespace lark::gameplay
