#pragma once

#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/render/renderable.h"
#include "engine/text/text_style.h"

namespace lark::inline engine {

// Shows a text in the world, placed like a sprite (see SpriteRenderer). The style's size is in the node's units.
class TextRenderer : public Renderable {
 public:
  TextRenderer(std::string text, const TextStyle& style) : text(std::move(text)), style(style) {}

  std::string text;
  TextStyle style;
  Vec2 box{0};  // The text shrinks to fit it; a side of 0 sets no limit.
  Color tint = kWhite;
  bool facesCamera = false;
  Sorting sorting{.order = 1};  // Over the sprite that it labels.

  void Submit(WorldView& view) const override;
};

}  // namespace lark::inline engine
