#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace lark::inline engine {

// The game's one typeface, with a second behind it for the signs it lacks. All lengths are in ems.
//
// Measuring reads only the font's tables. A glyph's picture, a distance field that serves every size, weight and
// outline, is made when it is first drawn.
class Font {
 public:
  static constexpr float kCapHeight = 0.7f;
  // How far the distance field reaches beyond a glyph's edge: the limit of weight and outline together.
  static constexpr float kSpread = 0.25f;

  struct Picture {
    std::shared_ptr<const Texture> page;  // None for a blank.
    Vec2 min{0}, max{0};                  // From the pen, which is on the baseline.
    Vec2 uvMin{0}, uvMax{0};
  };

  static float Advance(char32_t code);
  // What to add to the advance of `left` when `right` follows it.
  static float Kerning(char32_t left, char32_t right);
  static const Picture& PictureOf(char32_t code);
  // The field's value at `distance` outside the glyph: what Paint::edge needs to fatten it by that much.
  static float EdgeAt(float distance);
};

}  // namespace lark::inline engine
