#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "engine/core/math.h"

namespace lark::inline engine {

enum class TouchPhase { Began, Moved, Ended, Canceled };
enum class Key { Backspace, Delete, Enter, Escape, Left, Right, Up, Down, Home, End };

// Positions are screen points (see Viewport). The mouse's main button is a finger like any other.
struct Touch {
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0};
  int finger = 0;
};
struct Wheel {
  Vec2 position{0};
  float notches = 0;  // Positive is away from the player.
};
struct TypedText {
  std::string utf8;
};
using InputEvent = std::variant<Touch, Wheel, TypedText, Key>;

// What the player did. The window or the driver queues events at any time; the next frame takes them up before
// anything else runs, hands them to the UI and lets game code poll them. Only one finger counts: while it is down,
// the others are dropped.
class Input {
 public:
  static void Queue(InputEvent event);
  // Called by the frame loop.
  static void BeginFrame();
  // Input waits to be taken, or a finger is down, which may drag or hold.
  static bool IsBusy();

  static std::span<const InputEvent> Events();
  // Where a touch began in this frame, even if it has already ended.
  static std::optional<Vec2> TouchBegan();
  static bool IsTouching();
  // Where the finger or the mouse was last seen.
  static Vec2 PointerPosition();
};

}  // namespace lark::inline engine
