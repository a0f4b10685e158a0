#pragma once

#include "engine/core/color.h"
#include "engine/ui/rect_transform.h"

namespace lark::inline engine {

class DrawList;

// Anything that draws on a canvas. Disabling it hides it and leaves its children alone.
class Graphic : public UiComponent {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }

  // `alpha` is that of the groups above.
  virtual void Draw(DrawList& list, const Mat4& localToScreen, float alpha) const = 0;

  // Keeps a touch from what is behind, however faint it is, and passes it to the nearest control above in the tree.
  // On for images and off for texts; turn it off for glows and other decoration that overlaps a button.
  bool blocksTouches = true;

 private:
  Color _color = kWhite;
};

}  // namespace lark::inline engine
