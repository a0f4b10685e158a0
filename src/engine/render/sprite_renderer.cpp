/*
 * Queues a sprite for the view as a rectangle, which is drawn once the view has sorted its flat
 * things.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/world_view.h"
#include "engine/scene/node.h"

namespace lark::inline engine {

void SpriteRenderer::Submit(WorldView& view) const {
  if (!sprite || color.a <= 0) return;
  const Mat4 plane = facesCamera ? view.FacingCamera(GetNode()) : GetNode().WorldMatrix();
  view.AddFlat(sorting, plane[3], [this, plane](DrawList& list) {
    // Flipping swaps the texture's ends: with flipX, u runs from 1 to 0.
    const Vec2 flipped(flipX, flipY);
    list.AddRect({.sprite = sprite, .additive = additive}, plane, size * -0.5f, size * 0.5f, color, flipped,
                 1.0f - flipped);
  });
}

}  // namespace lark::inline engine
