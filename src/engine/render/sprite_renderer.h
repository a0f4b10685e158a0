#pragma once

#include "engine/core/color.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace lark::inline engine {

// Shows a sprite in the world, unlit, centred in its node's xy plane and reading rightly from -z. Pitch the node by 90
// degrees to lay it flat with its top towards +z.
class SpriteRenderer : public Renderable {
 public:
  explicit SpriteRenderer(Sprite sprite = {}, Vec2 size = Vec2(1)) : sprite(sprite), size(size) {}

  Sprite sprite;  // "None" shows nothing.
  Vec2 size;      // In the node's units.
  Color color = kWhite;
  bool flipX = false;
  bool flipY = false;
  float additive = 0;
  bool facesCamera = false;  // Ignores the node's rotation.
  Sorting sorting;

  void Submit(WorldView& view) const override;
};

}  // namespace lark::inline engine
