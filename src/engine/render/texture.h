#pragma once

#include <cstdint>
#include <vector>

namespace lark::inline engine {

// A picture made while the game runs. It lives in ordinary memory; the renderer keeps a copy for as long as the
// texture exists and takes a new one whenever `revision` changes.
struct Texture {
  enum class Format {
    // One byte a pixel: the signed distance to a glyph's edge, 128 on the edge and higher inside.
    Distance,
    // No pixels: a camera draws into it (Camera::target).
    RenderTarget,
  };

  Format format = Format::RenderTarget;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // The first row is v = 0.
  std::uint32_t revision = 0;
};

}  // namespace lark::inline engine
