#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_stats.h"

namespace lark::inline engine {

// Draws the current app run with OpenGL ES 3: cameras with render textures, the main camera, then the UI. It only
// reads the scene and keeps nothing but copies of pictures and meshes, so one renderer serves any number of runs and
// frames that are not drawn cost nothing. A graphics context must be current for as long as it exists.
class Renderer {
 public:
  Renderer();
  ~Renderer();

  // Draws a frame, as large as the Viewport, into a picture of the renderer's own.
  RenderStats Draw();
  // Shows the last frame in the window with its bottom-left corner at pixel (x, y), and `bars` around it.
  void Present(int x, int y, Color bars) const;
  // The last frame.
  Bitmap Capture() const;

 private:
  struct Passes;
  std::unique_ptr<Passes> _passes;
};

}  // namespace lark::inline engine
