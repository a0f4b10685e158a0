/*
 * Tallies draw calls and triangles, so that separate drawings can be summed.
 */
#pragma once

namespace lark::inline engine {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;

  void operator+=(const RenderStats& other) {
    drawCalls += other.drawCalls;
    triangles += other.triangles;
  }
};

}  // namespace lark::inline engine
