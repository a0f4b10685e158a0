#pragma once

#include "engine/scene/component.h"

namespace lark::inline engine {

class WorldView;

// Something that a camera can see while it is active and enabled.
class Renderable : public Component {
 public:
  // Adds what it looks like now. Called only for frames that are drawn, so it must change nothing.
  virtual void Submit(WorldView& view) const = 0;
};

// Where a sprite, text, trail or particle system comes among the flat things of the world, which are drawn after the
// meshes: by `order`, and within one order from far to near.
struct Sorting {
  int order = 0;
  bool onTop = false;  // Not hidden by meshes in front of it.
};

}  // namespace lark::inline engine
