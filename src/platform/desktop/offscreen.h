#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/renderer.h"

namespace lark::platform {

// A renderer that needs no display, for the driver's pictures, tests and benchmarks. It takes a moment to make, so
// make it when it is first needed and keep it; it serves any number of app runs.
class Offscreen {
 public:
  // Throws when the machine has no OpenGL ES 3 driver.
  Offscreen();
  ~Offscreen();

  // Draws the current app run as it stands, and waits until the picture is done.
  RenderStats Draw();
  // Brings the picture up to date, drawing as little as it can, and waits until it is done. False when it was already.
  bool DrawChanges();
  // The parts of the picture that the last drawing changed.
  const std::vector<PixelRect>& Changed() const { return _renderer.Changed(); }
  Bitmap Capture() const { return _renderer.Capture(); }
  // Draws, and writes the picture as a PNG, making its folder if need be.
  RenderStats Shot(const std::filesystem::path& file);

 private:
  struct Context;

  // The art is read while the driver loads.
  explicit Offscreen(std::shared_ptr<Renderer::ArtReading> art);

  std::unique_ptr<Context> _context;
  Renderer _renderer;
};

}  // namespace lark::platform
