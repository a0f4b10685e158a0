#pragma once

#include "engine/render/gl/objects.h"

namespace lark::bench {

// The least that a renderer could do for a frame: one call that covers the picture once with plain triangles, into the
// kind of target that the game's world is drawn into. A graphics context must be current.
class BareScene {
 public:
  BareScene(int width, int height, int triangles);

  // Waits until the picture is done.
  void Draw() const;

 private:
  gl::Target _target;
  gl::Resolver _resolver;
  gl::Program _program;
  int _rows;
};

}  // namespace lark::bench
