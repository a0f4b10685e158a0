/*
 * Draws the game through an EGL context that has no surface, so pictures go to the renderer's own
 * target. The context is made, and made current, before the renderer is built on it, and it
 * outlives the renderer, since members are destroyed in reverse order. The renderer passes work to
 * Elsewhere, which runs it on a second thread in a context that shares objects with the first.
 * Draw and DrawChanges end in Finish, which turns a GL error into an exception.
 */
#include "platform/desktop/offscreen.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <future>

#include "engine/core/error.h"

namespace lark::platform {

// The display is shared by the whole process and is never terminated.
struct Offscreen::Context {
  EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLContext context = EGL_NO_CONTEXT;
  EGLint minorVersion = 0;

  // GL ES 3.1 where the driver has it, for multisampled textures; else 3.0.
  Context() {
    if (eglInitialize(display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API)) {
      for (const EGLint minor : {1, 0}) {
        // Keeps the minor version that worked, since Elsewhere asks for the same one.
        context = Make(minorVersion = minor, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT) break;
      }
    }
    Require(context != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context),
            "No OpenGL ES 3 driver to draw with");
  }
  ~Context() {
    // EGL only marks a context for deletion while it is current, so it is released first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
  }

  EGLContext Make(EGLint minor, EGLContext sharing) const {
    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, minor, EGL_NONE};
    return eglCreateContext(display, EGL_NO_CONFIG_KHR, sharing, version);
  }

  std::future<bool> Elsewhere(std::function<void()> work) const {
    const EGLContext shared = Make(minorVersion, context);
    if (shared == EGL_NO_CONTEXT) return NoSharedContext();
    return std::async(std::launch::async, [display = display, shared, work = std::move(work)]() mutable {
      // Moved into a local, so that whatever the work captured is let go before the future becomes
      // ready.
      const std::function<void()> job = std::move(work);
      // The bound API and the current context belong to a thread, so this one sets its own.
      const bool current =
          eglBindAPI(EGL_OPENGL_ES_API) && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, shared);
      if (current) {
        job();
        // What it made is complete before the other context uses it.
        glFinish();
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      }
      eglDestroyContext(display, shared);
      // False means that the work has not run.
      return current;
    });
  }
};

Offscreen::Offscreen() : Offscreen(Renderer::ReadArt()) {}

Offscreen::Offscreen(std::shared_ptr<Renderer::ArtReading> art)
    : _context(std::make_unique<Context>()),
      _renderer([this](std::function<void()> work) { return _context->Elsewhere(std::move(work)); }, std::move(art)) {}

Offscreen::~Offscreen() = default;

namespace {

void Finish() {
  glFinish();
  const GLenum error = glGetError();
  // The code is printed in hex, as GL's headers list it: 1281 reads 0x501, an invalid value.
  Require(error == GL_NO_ERROR, "OpenGL error {:#x} while drawing", error);
}

}  // namespace

RenderStats Offscreen::Draw() {
  const RenderStats stats = _renderer.Draw();
  Finish();
  return stats;
}

bool Offscreen::DrawChanges() {
  const bool changed = _renderer.DrawChanges();
  Finish();
  return changed;
}

RenderStats Offscreen::Shot(const std::filesystem::path& file) {
  const RenderStats stats = Draw();
  // A bare name such as "shot.png" has no parent, and there is then no folder to make.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  Capture().SavePng(file);
  return stats;
}

}  // namespace lark::platform
