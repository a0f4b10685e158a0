#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "platform/device.h"

union SDL_Event;

namespace lark::platform {

struct WindowOptions {
  // In the desktop's units. Without one, the window is a phone's shape and nearly as high as the display.
  std::optional<glm::ivec2> size;
  bool fullscreen = false;
};

// Where the game lies in a window: the largest centred part whose shape is between 9:21 and 3:4. Bars fill the rest.
struct GameArea {
  glm::ivec2 corner;  // Pixels from the window's bottom left.
  glm::ivec2 size;

  static GameArea Within(glm::ivec2 windowPixels);
};

// The largest size of the same shape as `wanted` that is no larger and fits in `display`.
glm::ivec2 FitWithin(glm::ivec2 wanted, glm::ivec2 display);

// What of the game's picture has to be copied into a window's back buffer, so that it shows the latest picture, given
// what that buffer still holds from the pictures shown before.
class BackBuffer {
 public:
  explicit BackBuffer(glm::ivec2 picture) : _picture(picture) {}

  // Before a picture whose parts `changed` since the last one is shown: the parts to copy into a back buffer that was
  // shown `age` pictures ago, 0 when what it holds is unknown. The whole picture is one rectangle.
  std::vector<PixelRect> ToCopy(std::span<const PixelRect> changed, int age) const;
  // The picture, after those parts of it were shown.
  void Shown(std::span<const PixelRect> changed);
  bool IsWhole(std::span<const PixelRect> parts) const;
  glm::ivec2 Picture() const { return _picture; }

 private:
  static constexpr std::size_t kMostAge = 5;

  glm::ivec2 _picture;
  std::deque<std::vector<PixelRect>> _recent;  // What each of the last pictures shown changed, the latest first.
};

// The desktop's stand-in for a phone's screen: it shows the current app run and turns the mouse, touches and keys into
// the engine's Input.
class Window {
 public:
  // Throws, with a one-line message, when there is no display or no OpenGL ES 3. A size too large for the display is
  // fitted to it. Until it is destroyed, closing the terminal that started the game asks to close the window.
  explicit Window(const WindowOptions& options);
  ~Window();

  // Takes what has happened since the last call, first sleeping until something does or `wait` has passed (none: until
  // something does). Minimised, it sleeps until something does. Answers whether anything happened. Needs an app run.
  bool PollEvents(std::optional<std::chrono::milliseconds> wait = std::chrono::milliseconds(0));
  // Ends the sleep of PollEvents at once. Any thread may call it, whether or not there is a window.
  static void Wake();
  // Shows the current app run. A picture that would be the one the window shows already is neither drawn nor shown.
  void Draw();

  // True once the window has lost what it showed, until a Draw shows the picture again, whether or not it changed.
  bool NeedsDrawing() const { return !_backBuffer; }
  bool IsCloseRequested() const { return _closeRequested; }
  bool IsMinimised() const { return _minimised; }
  bool HasFocus() const { return _focused; }
  GameArea Area() const;
  GraphicsFacts Graphics() const;

  static void OpenUrl(const std::string& url);
  static void CopyToClipboard(const std::string& text);
  // A message box, where there is a display to show one on; with or without a window.
  static void ShowError(const std::string& text);

 private:
  struct Native;

  // The art is read while the window and the driver start.
  Window(const WindowOptions& options, std::shared_ptr<Renderer::ArtReading> art);

  void Handle(const SDL_Event& event);
  void HandleWindowEvent(int kind);
  Vec2 ToScreenPoint(int x, int y) const;

  std::unique_ptr<Native> _native;
  Renderer _renderer;
  std::optional<BackBuffer> _backBuffer;  // Nothing when the window has lost what it showed.
  glm::ivec2 _shownCorner{0};
  bool _closeRequested = false;
  bool _minimised = false;
  bool _focused = true;
};

}  // namespace lark::platform
