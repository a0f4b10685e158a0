#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/frame_input.h"
#include "engine/render/render_stats.h"
#include "engine/render/shared_context.h"

namespace lark::inline engine {

// Draws the current app run with OpenGL ES 3: cameras with render textures, the main camera, then the UI. It only
// reads the scene and keeps nothing but copies of pictures and meshes, so one renderer serves any number of runs and
// frames that are not drawn cost nothing. A graphics context must be current for as long as it exists.
//
// It also keeps what the last picture was drawn from, so a window can ask it to draw only what has changed: nothing
// when the scene would give the same picture, a few rectangles that hold what changed in the world and the UI, or
// everything when the camera changed or the rectangles would cover most of it. Either way the picture is the one that
// Draw would give.
class Renderer {
 public:
  // The art, read from disk on other threads. It needs no graphics context, so a window can begin reading while the
  // graphics driver loads.
  class ArtReading;
  static std::shared_ptr<ArtReading> ReadArt();
  // Whether the current graphics context can sample multisampled textures.
  static bool SamplesMultisampledTextures();

  // Given another thread with a context of its own, it makes what the first picture does not wait for there. It takes
  // the `art` over, or begins to read it.
  explicit Renderer(const OnSharedContext& elsewhere = {}, std::shared_ptr<ArtReading> art = {});
  ~Renderer();

  // Draws a frame, as large as the Viewport, into a picture of the renderer's own.
  RenderStats Draw();
  // A window's buffer, which holds the picture with its bottom-left corner at pixel `corner`.
  struct WindowBuffer {
    glm::ivec2 corner{0};
    unsigned framebuffer = 0;  // 0 for the one that the context draws in.
  };

  // Brings the picture up to date, drawing as little as it can. False when it was up to date already.
  //
  // Given a window's buffer that holds the last picture, it may make the parts that changed there straight rather than
  // in a picture of its own, and then IsInWindow tells so, and they need no Present. A software driver hands each
  // framebuffer's work to its threads apart, and waking them costs it far more than a small part does. The buffer
  // needs no depth, and gets the same bytes as the renderer's own picture would.
  bool DrawChanges(const std::optional<WindowBuffer>& window = std::nullopt);
  bool IsInWindow() const;
  // The parts of the picture that the last drawing changed, in its pixels: none when it changed nothing, the whole
  // picture after Draw.
  const std::vector<PixelRect>& Changed() const;
  // Shows the last frame in a window of `window` pixels with its bottom-left corner at pixel `corner`, and `bars`
  // around it. The window's buffer is `framebuffer`, 0 for the one that the context draws in.
  void Present(glm::ivec2 window, glm::ivec2 corner, Color bars, unsigned framebuffer = 0);
  // Copies only `parts` of the last frame, in its pixels, into a window that shows it with its bottom-left corner at
  // pixel `corner` and holds an earlier frame everywhere else.
  void Present(glm::ivec2 corner, std::span<const PixelRect> parts, unsigned framebuffer = 0);
  // The last frame. After parts were made in a window only, both Present and Capture draw the frame whole first.
  Bitmap Capture() const;

 private:
  struct Passes;
  std::unique_ptr<Passes> _passes;
};

}  // namespace lark::inline engine
