#pragma once

#include <optional>

#include "engine/core/color.h"

namespace lark::inline engine {

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// How a text looks and fills its box. Lengths other than `size` are fractions of it, so a style scales as one.
struct TextStyle {
  float size = 64;
  Color color = kWhite;
  std::optional<Color> bottomColor;  // Shades each line from `color` down to this.

  float outline = 0;  // 0.11 is the chunky look; at most 0.2.
  Color outlineColor = kBlack;
  float lip = 0;                  // A copy of the outlined shape this far below it; 0.06 gives depth.
  std::optional<Color> lipColor;  // The outline's unless given. A see-through one makes it a drop shadow.

  TextAlign align = TextAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool wrap = false;   // Breaks lines at blanks to stay inside the box.
  bool shrink = true;  // Gets smaller until it fits the box.
  bool markup = true;  // Turn off for text that a player typed.

  float weight = 0.02f;  // Added all round each stroke.
  float lineHeight = 1.25f;
};

}  // namespace lark::inline engine
