/*
 * Queues a text for the view and lays it out only when its turn to be drawn comes.
 */
#include "engine/render/text_renderer.h"

#include "engine/render/world_view.h"
#include "engine/scene/node.h"
#include "engine/text/text_layout.h"

namespace lark::inline engine {

void TextRenderer::Submit(WorldView& view) const {
  if (text.empty() || tint.a <= 0) return;
  const Mat4 plane = facesCamera ? view.FacingCamera(GetNode()) : GetNode().WorldMatrix();
  // `plane` is captured by value, since the call comes after Submit has returned.
  view.AddFlat(sorting, plane[3],
               [this, plane](DrawList& list) { TextLayout(text, style, box).Draw(list, plane, tint); });
}

}  // namespace lark::inline engine
