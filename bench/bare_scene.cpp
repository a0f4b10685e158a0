/*
 * Draws a coloured grid of cells from the vertex number alone, with no vertex attributes, then
 * resolves the multisampled target and waits for the GPU.
 */
#include "bench/bare_scene.h"

namespace lark::bench {
namespace {

// Two triangles for each cell of a grid.
constexpr std::string_view kVertexShader = R"(
uniform ivec2 grid;
out vec4 vColor;
void main() {
  int cell = gl_VertexID / 6, corner = gl_VertexID % 3 + gl_VertexID % 6 / 3;
  vec2 at = vec2(cell % grid.x + corner % 2, cell / grid.x + corner / 2) / vec2(grid);
  gl_Position = vec4(at * 2.0 - 1.0, 0.0, 1.0);
  vColor = vec4(at, 0.5, 1.0);
})";

constexpr std::string_view kFragmentShader = "in vec4 vColor; out vec4 result; void main() { result = vColor; }";

constexpr int kColumns = 70;

}  // namespace

// Rounds down to whole rows of 140 triangles: 25000 gives 12500 / 70 = 178 rows, so 24920
// triangles, and fewer than 140 give none.
BareScene::BareScene(int width, int height, int triangles)
    : _target(width, height), _program(kVertexShader, kFragmentShader), _rows(triangles / 2 / kColumns) {}

void BareScene::Draw() const {
  _target.BindMultisampled();
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  // A clear leaves the depth buffer as it was while depth writes are off.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  _program.Use();
  glUniform2i(_program.Uniform("grid"), kColumns, _rows);
  glBindVertexArray(0);
  glDrawArrays(GL_TRIANGLES, 0, 6 * kColumns * _rows);
  glDisable(GL_DEPTH_TEST);
  _resolver.Resolve(_target);
  glFinish();
}

}  // namespace lark::bench
