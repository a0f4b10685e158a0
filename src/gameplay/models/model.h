// Models are described in code and built when they are first shown. They are in world units, with the road's surface at
// y = 0 and their front towards +z, and are made to be seen from above: roofs and outlines matter, undersides do not.
#pragma once

#include <functional>
#include <memory>

#include "engine/render/mesh_builder.h"
#include "engine/scene/node.h"

namespace lark::gameplay {

// A mesh that is built on first use. Copies share it, so all that show one Model are drawn together.
//
//   static const Model kCone([](MeshBuilder& b) { b.Cone({0, 0, 0}, 0.5f, 1.2f, palette::kOrange); });
//   AddMesh(node, "Cone", kCone.Get());
class Model {
 public:
  using Recipe = std::function<void(MeshBuilder&)>;

  explicit Model(Recipe recipe);

  const MeshPtr& Get() const;

 private:
  struct Shared {
    Recipe recipe;
    MeshPtr mesh;
  };
  std::shared_ptr<Shared> _shared;
};

// A template that is nothing but the model, on the root node.
NodeBuilder ModelTemplate(Model::Recipe recipe);

}  // namespace lark::gameplay
