/*
 * Keeps a string with its style and lays it out on demand: changes drop _lines, and the next call
 * to Lines builds it for the present rectangle. Drawing and link lookup share that layout. The
 * current colour is the graphic's, not the one in _style, so Style and Lines fetch it from there.
 */
#include "engine/ui/text.h"

#include <glm/gtc/matrix_transform.hpp>

namespace lark::inline engine {

Text::Text(std::string text, const TextStyle& style) : _text(std::move(text)), _style(style) {
  SetColor(style.color);
  blocksTouches = false;
}

void Text::OnAttached() {
  Graphic::OnAttached();
  Invalidate();
}

void Text::CloneTo(Node& copy) const { copy.Add<Text>(_text, Style()).SetEnabled(IsEnabled()); }

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  Invalidate();
  onChanged.Raise();
}

std::string Text::PlainText() const { return _style.markup ? StripMarkup(_text) : _text; }

TextStyle Text::Style() const {
  TextStyle style = _style;
  style.color = GetColor();
  return style;
}

void Text::SetStyle(const TextStyle& style) {
  _style = style;
  SetColor(style.color);
  Invalidate();
}

void Text::SetOutlineColor(Color color) {
  _style.outlineColor = color;
  // An outline colour leaves the size as it is, so the rectangle need not be fitted again as in
  // Invalidate.
  _lines.reset();
}

Vec2 Text::PreferredSize() const { return TextLayout(_text, _style).Size(); }

void Text::Invalidate() {
  _lines.reset();
  RectTransform& rect = GetRect();
  const glm::bvec2 fits(rect.FitsContent(0), rect.FitsContent(1));
  // A fitted side goes in as 0, so that its present size has no part in the new one: a fixed width
  // of 300 with a fitted height gives (300, 0).
  if (glm::any(fits)) rect.FitContent(TextLayout(_text, _style, glm::mix(rect.Size(), Vec2(0), fits)).Size());
}

const TextLayout& Text::Lines() const {
  if (!_lines) _lines.emplace(_text, _style, GetRect().Size());
  _lines->SetColor(GetColor());
  return *_lines;
}

std::optional<std::string> Text::LinkAt(Vec2 worldPoint) const {
  // The layout counts from the middle of the rectangle, the same point that Draw translates to.
  return Lines().LinkAt(Vec2(GetNode().ToLocal(Vec3(worldPoint, 0))) - GetRect().LocalBounds().Center());
}

void Text::Draw(DrawList& list, const Mat4& localToScreen, float alpha) const {
  if (Alpha() <= 0) return;
  const Vec3 middle(GetRect().LocalBounds().Center(), 0);
  Lines().Draw(list, glm::translate(localToScreen, middle), kWhite.WithAlpha(alpha));
}

Text& AddText(UiParent parent, std::string text, const TextStyle& style, const Place& place) {
  return AddRect(parent, "Text", place).GetNode().Add<Text>(std::move(text), style);
}

}  // namespace lark::inline engine
