#include "platform/desktop/window.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include <signal.h>

#include <algorithm>
#include <csignal>
#include <future>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/core/error.h"
#include "engine/input/input.h"
#include "engine/input/viewport.h"
#include "engine/render/sprite.h"
#include "engine/ui/text_field.h"

namespace lark::platform {
namespace {

constexpr glm::ivec2 kPhoneSize{540, 1170};
constexpr glm::ivec2 kSmallestSize{200, 300};
constexpr float kDisplayShare = 0.9f;
constexpr Color kBarColor = Rgb(0x16203f);

constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete}, {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},      {SDLK_ESCAPE, Key::Escape}, {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},         {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},           {SDLK_END, Key::End},
};

std::optional<glm::ivec2> DisplaySize() {
  SDL_Rect display;
  if (SDL_GetDisplayUsableBounds(0, &display) != 0) return std::nullopt;
  return glm::ivec2(display.w, display.h);
}

// Full screen is a wish to the window manager; where there is none, the size has to do it.
glm::ivec2 DefaultSize(bool fullscreen) {
  const std::optional<glm::ivec2> display = DisplaySize();
  if (!display) return kPhoneSize;
  if (fullscreen) return *display;
  const int height = std::min(kPhoneSize.y, static_cast<int>(display->y * kDisplayShare));
  return {height * kPhoneSize.x / kPhoneSize.y, height};
}

void SetIcon(SDL_Window* window) {
  Bitmap icon = Bitmap::LoadPng(Sprite("app_icon").File());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

void QueueKey(const SDL_Keysym& pressed) {
  if (pressed.sym == SDLK_v && (pressed.mod & KMOD_CTRL)) {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    if (text) Input::Queue(TypedText{text.get()});
  }
  for (const auto& [code, key] : kKeys) {
    if (code == pressed.sym) Input::Queue(key);
  }
}

// Only while a field has the focus, or input methods and on-screen keyboards would come up over the game.
void SyncTextInput() {
  const bool wanted = TextField::Focused() != nullptr;
  if (wanted != static_cast<bool>(SDL_IsTextInputActive())) wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

bool Lists(const char* extensions, std::string_view name) {
  for (std::string_view rest = extensions ? extensions : ""; !rest.empty();) {
    const std::size_t end = std::min(rest.find(' '), rest.size());
    if (rest.substr(0, end) == name) return true;
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return false;
}

// How a window's back buffer keeps what it showed. A software renderer pays more for copying the whole picture into it
// than for drawing a small change, so a window copies only what changed wherever the graphics stack says what the
// buffer still holds: by its age, or by copying from a back buffer that is never swapped. Elsewhere it copies all.
class Showing {
 public:
  // For the current context, which must be SDL's.
  Showing() {
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
      _eglDisplay = eglGetCurrentDisplay();
      if (Lists(eglQueryString(_eglDisplay, EGL_EXTENSIONS), "EGL_EXT_buffer_age")) _kind = Kind::Aged;
      return;
    }
    const auto find = [](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_GL_GetProcAddress(name));
      return function != nullptr;
    };
    const char* (*queryExtensions)(void*, int) = nullptr;
    void* (*currentDisplay)() = nullptr;
    unsigned long (*currentDrawable)() = nullptr;
    if (!find(queryExtensions, "glXQueryExtensionsString") || !find(currentDisplay, "glXGetCurrentDisplay") ||
        !find(currentDrawable, "glXGetCurrentDrawable")) {
      return;
    }
    _glxDisplay = currentDisplay();
    _glxDrawable = currentDrawable();
    if (!_glxDisplay) return;
    // The first screen, where SDL opens its window.
    const char* extensions = queryExtensions(_glxDisplay, 0);
    if (Lists(extensions, "GLX_EXT_buffer_age") && find(_queryDrawable, "glXQueryDrawable")) {
      _kind = Kind::Aged;
    } else if (Lists(extensions, "GLX_MESA_copy_sub_buffer") && find(_copySubBuffer, "glXCopySubBufferMESA")) {
      _kind = Kind::Kept;
    }
  }

  // How many pictures ago the back buffer that is drawn into next was shown; 0 when that is unknown.
  int BackBufferAge() const {
    if (_kind == Kind::Kept) return 1;
    if (_kind != Kind::Aged) return 0;
    if (_eglDisplay != EGL_NO_DISPLAY) {
      EGLint age = 0;
      return eglQuerySurface(_eglDisplay, eglGetCurrentSurface(EGL_DRAW), EGL_BUFFER_AGE_EXT, &age) ? age : 0;
    }
    constexpr int kBackBufferAge = 0x20F4;
    unsigned int age = 0;
    _queryDrawable(_glxDisplay, _glxDrawable, kBackBufferAge, &age);
    return static_cast<int>(age);
  }

  // Shows the back buffer, whose `parts`, in the window's pixels, are all that differ from what the window shows, in a
  // window of `pixels`. False when the back buffer has lost what it held.
  bool Show(SDL_Window* window, std::span<const PixelRect> parts, glm::ivec2 pixels) {
    if (_kind != Kind::Kept) {
      SDL_GL_SwapWindow(window);
      return true;
    }
    // The driver keeps the back buffer at the size it had when it was last swapped, and a copy from beyond that is an
    // error that ends the program. So a window of a new size swaps once, and its back buffer then holds nothing known.
    if (pixels != _swappedSize) {
      SDL_GL_SwapWindow(window);
      _swappedSize = pixels;
      return false;
    }
    // The back buffer stays as it is, so it always holds what the window shows.
    for (const PixelRect& part : parts) {
      _copySubBuffer(_glxDisplay, _glxDrawable, part.min.x, part.min.y, part.max.x - part.min.x,
                     part.max.y - part.min.y);
    }
    return true;
  }

 private:
  enum class Kind { Swapped, Aged, Kept };

  Kind _kind = Kind::Swapped;
  EGLDisplay _eglDisplay = EGL_NO_DISPLAY;
  void* _glxDisplay = nullptr;
  unsigned long _glxDrawable = 0;
  int (*_queryDrawable)(void*, unsigned long, int, unsigned int*) = nullptr;
  void (*_copySubBuffer)(void*, unsigned long, int, int, int, int) = nullptr;
  glm::ivec2 _swappedSize{0};
};

struct Video {
  Video() {
    SDL_SetHint(SDL_HINT_APP_NAME, "Gridlark");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Left to itself, SDL falls back on a driver that shows nothing.
    const char* drivers = SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11,KMSDRM";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("No display to open a window on: {}", SDL_GetError());
    // SDL makes SIGTERM a request to close, on which the game saves and quits. A closed terminal asks the same, unless
    // whoever started the game wanted it to outlive the terminal.
    sigaction(SIGHUP, nullptr, &_hangUp);
    if (_hangUp.sa_handler != SIG_IGN) {
      struct sigaction asClose = {};
      asClose.sa_handler = [](int) { std::raise(SIGTERM); };
      sigaction(SIGHUP, &asClose, nullptr);
    }
  }
  ~Video() {
    sigaction(SIGHUP, &_hangUp, nullptr);
    SDL_Quit();
  }

  struct sigaction _hangUp = {};
};

}  // namespace

glm::ivec2 FitWithin(glm::ivec2 wanted, glm::ivec2 display) {
  const Vec2 room = Vec2(glm::max(display, 1)) / Vec2(glm::max(wanted, 1));
  const float scale = std::min({1.0f, room.x, room.y});
  return glm::max(glm::ivec2(Vec2(wanted) * scale), 1);
}

GameArea GameArea::Within(glm::ivec2 windowPixels) {
  const glm::ivec2 fitted(std::min(windowPixels.x, windowPixels.y * 3 / 4),
                          std::min(windowPixels.y, windowPixels.x * 21 / 9));
  const glm::ivec2 size = glm::max(fitted, 1);
  return {(windowPixels - size) / 2, size};
}

struct Window::Native {
  Video video;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
  std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, SDL_GL_DeleteContext};
  std::optional<Showing> showing;

  explicit Native(const WindowOptions& options) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
      SDL_GL_SetAttribute(channel, 8);
    }
    const glm::ivec2 size = options.size ? FitWithin(*options.size, DisplaySize().value_or(*options.size))
                                         : DefaultSize(options.fullscreen);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window.reset(SDL_CreateWindow("Gridlark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags));
    if (!window) Fail("Cannot open a window: {}", SDL_GetError());
    // GL ES 3.1 where the driver has it, for multisampled textures; else 3.0.
    for (const int minor : {1, 0}) {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
      context.reset(SDL_GL_CreateContext(window.get()));
      if (context) break;
    }
    if (!context) Fail("No OpenGL ES 3 driver to draw with: {}", SDL_GetError());
    SDL_GL_SetSwapInterval(1);
    showing.emplace();
    SDL_SetWindowMinimumSize(window.get(), kSmallestSize.x, kSmallestSize.y);
    SetIcon(window.get());
  }

  glm::ivec2 Pixels() const {
    glm::ivec2 pixels;
    SDL_GL_GetDrawableSize(window.get(), &pixels.x, &pixels.y);
    return pixels;
  }

  // With a second context on the window, current on another thread. Stacks that let a window be current on one thread
  // only decline there, and the work is done here.
  std::future<bool> Elsewhere(std::function<void()> work) const {
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext shared = SDL_GL_CreateContext(window.get());
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GL_MakeCurrent(window.get(), context.get());
    if (!shared) return NoSharedContext();
    return std::async(std::launch::async, [window = window.get(), shared, work = std::move(work)]() mutable {
      const std::function<void()> job = std::move(work);
      const bool current = SDL_GL_MakeCurrent(window, shared) == 0;
      if (current) {
        job();
        // What it made is complete before the other context uses it.
        glFinish();
        SDL_GL_MakeCurrent(window, nullptr);
      }
      SDL_GL_DeleteContext(shared);
      // SDL keeps what it knows of a thread that it did not start until that thread lets go.
      SDL_TLSCleanup();
      return current;
    });
  }
};

Window::Window(const WindowOptions& options) : Window(options, Renderer::ReadArt()) {}

Window::Window(const WindowOptions& options, std::shared_ptr<Renderer::ArtReading> art)
    : _native(std::make_unique<Native>(options)),
      _renderer([this](std::function<void()> work) { return _native->Elsewhere(std::move(work)); }, std::move(art)) {}

Window::~Window() = default;

bool Window::PollEvents(std::optional<std::chrono::milliseconds> wait) {
  SyncTextInput();
  if (_minimised || !wait) {
    SDL_WaitEvent(nullptr);
  } else if (wait->count() > 0) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::chrono::milliseconds::rep>(wait->count(), INT32_MAX)));
  }
  bool happened = false;
  for (SDL_Event event; SDL_PollEvent(&event); happened = true) Handle(event);
  const Vec2 size(Area().size);
  if (size != Viewport::Size()) Viewport::SetSize(size);
  return happened;
}

void Window::Wake() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

std::vector<PixelRect> BackBuffer::ToCopy(std::span<const PixelRect> changed, int age) const {
  // The buffer must hold a picture shown since this one began.
  if (age < 1 || static_cast<std::size_t>(age) > _recent.size()) return {{glm::ivec2(0), _picture}};
  std::vector<PixelRect> parts(changed.begin(), changed.end());
  for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(age); ++i) {
    parts.insert(parts.end(), _recent[i].begin(), _recent[i].end());
  }
  return parts;
}

void BackBuffer::Shown(std::span<const PixelRect> changed) {
  _recent.emplace_front(changed.begin(), changed.end());
  if (_recent.size() > kMostAge) _recent.pop_back();
}

bool BackBuffer::IsWhole(std::span<const PixelRect> parts) const {
  return std::ranges::find(parts, PixelRect{glm::ivec2(0), _picture}) != parts.end();
}

void Window::Draw() {
  const GameArea area = Area();
  // A new size of pixels may come without a word from the window, as when it moves to a denser display.
  if (_backBuffer && (_shownCorner != area.corner || _backBuffer->Picture() != area.size)) _backBuffer.reset();
  // A back buffer that holds the last picture, of the picture's size, lacks only what changes now, which the renderer
  // may then draw there straight.
  const int age = _native->showing->BackBufferAge();
  const bool lacksOnlyChanges = _backBuffer && age == 1 && Vec2(area.size) == Viewport::Size();
  const bool changed =
      _renderer.DrawChanges(lacksOnlyChanges ? std::optional(Renderer::WindowBuffer{area.corner}) : std::nullopt);
  if (_backBuffer && !changed) return;
  if (!_backBuffer) {
    _backBuffer.emplace(area.size);
    _shownCorner = area.corner;
  }
  const glm::ivec2 window = _native->Pixels();
  std::vector<PixelRect> inWindow{{glm::ivec2(0), window}};
  const std::vector<PixelRect> parts =
      _renderer.IsInWindow() ? _renderer.Changed() : _backBuffer->ToCopy(_renderer.Changed(), age);
  if (!_renderer.IsInWindow() && _backBuffer->IsWhole(parts)) {
    _renderer.Present(window, area.corner, kBarColor);
  } else {
    if (!_renderer.IsInWindow()) _renderer.Present(area.corner, parts);
    inWindow.clear();
    for (const PixelRect& part : parts) inWindow.push_back({part.min + area.corner, part.max + area.corner});
  }
  if (_native->showing->Show(_native->window.get(), inWindow, window)) {
    _backBuffer->Shown(_renderer.Changed());
  } else {
    _backBuffer.reset();
  }
}

GameArea Window::Area() const { return GameArea::Within(_native->Pixels()); }

GraphicsFacts Window::Graphics() const {
  const auto text = [](GLenum name) { return std::string(reinterpret_cast<const char*>(glGetString(name))); };
  GraphicsFacts facts{.deviceName = text(GL_RENDERER),
                      .deviceType = "OpenGLES3",
                      .vendor = text(GL_VENDOR),
                      .version = text(GL_VERSION)};
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &facts.maxTextureSize);
  glGetIntegerv(GL_MAX_DRAW_BUFFERS, &facts.renderTargetCount);
  facts.multisampledTextures = Renderer::SamplesMultisampledTextures() ? 1 : 0;
  return facts;
}

void Window::OpenUrl(const std::string& url) { SDL_OpenURL(url.c_str()); }

void Window::CopyToClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void Window::ShowError(const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Gridlark", text.c_str(), nullptr);
}

// SDL reports the first finger on a touch screen as the mouse, so that is all there is to handle.
void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      _closeRequested = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window.event);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const Vec2 point = ToScreenPoint(event.button.x, event.button.y);
      const bool down = event.button.state == SDL_PRESSED;
      const bool onBar = point != glm::clamp(point, Vec2(0), Vec2(Area().size));
      if (event.button.button != SDL_BUTTON_LEFT || (down && onBar)) break;
      Input::Queue(Touch{down ? TouchPhase::Began : TouchPhase::Ended, point});
      break;
    }
    case SDL_MOUSEMOTION:
      Input::Queue(Touch{TouchPhase::Moved, ToScreenPoint(event.motion.x, event.motion.y)});
      break;
    case SDL_MOUSEWHEEL:
      Input::Queue(Wheel{ToScreenPoint(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY});
      break;
    case SDL_TEXTINPUT:
      Input::Queue(TypedText{event.text.text});
      break;
    case SDL_KEYDOWN:
      QueueKey(event.key.keysym);
      break;
    default:
      break;
  }
}

void Window::HandleWindowEvent(int kind) {
  if (kind == SDL_WINDOWEVENT_MINIMIZED || kind == SDL_WINDOWEVENT_HIDDEN) _minimised = true;
  if (kind == SDL_WINDOWEVENT_RESTORED || kind == SDL_WINDOWEVENT_MAXIMIZED || kind == SDL_WINDOWEVENT_SHOWN) {
    _minimised = false;
  }
  if (kind == SDL_WINDOWEVENT_EXPOSED || kind == SDL_WINDOWEVENT_SIZE_CHANGED || kind == SDL_WINDOWEVENT_RESTORED ||
      kind == SDL_WINDOWEVENT_SHOWN || kind == SDL_WINDOWEVENT_MAXIMIZED) {
    _backBuffer.reset();
  }
  if (kind == SDL_WINDOWEVENT_FOCUS_GAINED) _focused = true;
  if (kind == SDL_WINDOWEVENT_FOCUS_LOST) {
    _focused = false;
    Input::Queue(Touch{TouchPhase::Canceled, Input::PointerPosition()});
  }
}

Vec2 Window::ToScreenPoint(int x, int y) const {
  glm::ivec2 units;
  SDL_GetWindowSize(_native->window.get(), &units.x, &units.y);
  return Vec2(x + 0.5f, units.y - y - 0.5f) * Vec2(_native->Pixels()) / Vec2(units) - Vec2(Area().corner);
}

}  // namespace lark::platform
