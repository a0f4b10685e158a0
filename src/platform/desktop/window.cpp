#include "platform/desktop/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <signal.h>

#include <csignal>
#include <optional>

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

  explicit Native(const WindowOptions& options) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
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
    context.reset(SDL_GL_CreateContext(window.get()));
    if (!context) Fail("No OpenGL ES 3 driver to draw with: {}", SDL_GetError());
    SDL_GL_SetSwapInterval(1);
    SDL_SetWindowMinimumSize(window.get(), kSmallestSize.x, kSmallestSize.y);
    SetIcon(window.get());
  }

  glm::ivec2 Pixels() const {
    glm::ivec2 pixels;
    SDL_GL_GetDrawableSize(window.get(), &pixels.x, &pixels.y);
    return pixels;
  }
};

Window::Window(const WindowOptions& options) : _native(std::make_unique<Native>(options)) {}

Window::~Window() = default;

void Window::PollEvents() {
  SyncTextInput();
  if (_minimised) SDL_WaitEvent(nullptr);
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
  const Vec2 size(Area().size);
  if (size != Viewport::Size()) Viewport::SetSize(size);
}

void Window::Draw() {
  if (!_renderer.DrawChanges() && !_shownIsStale) return;
  _shownIsStale = false;
  const GameArea area = Area();
  _renderer.Present(_native->Pixels(), area.corner, kBarColor);
  SDL_GL_SwapWindow(_native->window.get());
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
    _shownIsStale = true;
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
