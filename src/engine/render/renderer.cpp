#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/viewport.h"
#include "engine/render/camera.h"
#include "engine/render/gl/flat_pass.h"
#include "engine/render/gl/mesh_pass.h"
#include "engine/ui/ui.h"

namespace lark::inline engine {
namespace {

void Clear(Color color) {
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

struct Renderer::Passes {
  gl::MeshPass meshes;
  gl::FlatPass flats;
  std::optional<gl::Target> screen;
  DrawList ui;

  // Leaves `target` bound.
  RenderStats DrawWorld(const Camera& camera, const gl::Target& target) {
    const WorldView view(camera);
    if (view.IsEmpty()) {
      target.Bind();
      Clear(camera.background);
      return {};
    }
    target.BindMultisampled();
    Clear(camera.background);
    glEnable(GL_DEPTH_TEST);
    RenderStats stats = meshes.Draw(view.Solids(), camera, false);
    stats += flats.Draw(view.Shadows(), camera.WorldToClip());
    stats += meshes.Draw(view.Translucents(), camera, true);
    stats += flats.Draw(view.Flats(), camera.WorldToClip());
    glDisable(GL_DEPTH_TEST);
    stats += flats.Draw(view.FlatsOnTop(), camera.WorldToClip());
    target.Resolve();
    target.Bind();
    return stats;
  }
};

Renderer::Renderer() : _passes(std::make_unique<Passes>()) {
  glFrontFace(GL_CW);  // The world is left-handed.
  glDepthFunc(GL_LEQUAL);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDisable(GL_DITHER);
}

Renderer::~Renderer() = default;

RenderStats Renderer::Draw() {
  const Vec2 size = Viewport::Size();
  const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  std::optional<gl::Target>& screen = _passes->screen;
  if (!screen || screen->Width() != width || screen->Height() != height) screen.emplace(width, height);

  RenderStats stats;
  for (const Camera* camera : Camera::AllEnabled()) {
    if (camera->target) stats += _passes->DrawWorld(*camera, _passes->flats.TargetOf(camera->target));
  }
  if (const Camera* camera = Camera::Main()) {
    stats += _passes->DrawWorld(*camera, *screen);
  } else {
    screen->Bind();
    Clear({0, 0, 0, 1});
  }
  _passes->ui.Clear();
  Ui::Draw(_passes->ui);
  stats += _passes->flats.Draw(_passes->ui, glm::ortho(0.0f, size.x, 0.0f, size.y, -1e6f, 1e6f));

  _passes->meshes.EndFrame();
  _passes->flats.EndFrame();
  return stats;
}

void Renderer::Present(int x, int y, Color bars) const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  Clear(bars);
  _passes->screen.value().CopyTo(0, x, y);
}

Bitmap Renderer::Capture() const {
  const gl::Target& screen = _passes->screen.value();
  Bitmap picture(screen.Width(), screen.Height());
  screen.Bind();
  glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
  for (int y = 0; y < picture.height / 2; ++y) {
    std::swap_ranges(&picture.At(0, y), &picture.At(0, y) + picture.width, &picture.At(0, picture.height - 1 - y));
  }
  return picture;
}

}  // namespace lark::inline engine
