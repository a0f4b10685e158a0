#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace lark::inline engine {

// A text with markup (see RichText) in a rectangle. It shrinks or wraps to stay inside, as its style says; a side that
// was placed with size 0 grows with the text instead. The graphic's colour is that of the letters.
class Text final : public Graphic {
 public:
  explicit Text(std::string text = {}, const TextStyle& style = {});

  const std::string& GetText() const { return _text; }
  // Costs nothing when the text is the same, so a timer may call it every frame.
  void SetText(std::string text);
  std::string PlainText() const;

  TextStyle Style() const;
  void SetStyle(const TextStyle& style);
  void SetOutlineColor(Color color);

  // What it would take up with no limit.
  Vec2 PreferredSize() const;
  // As it is drawn, around the middle of the rectangle.
  const TextLayout& Lines() const;
  std::optional<std::string> LinkAt(Vec2 worldPoint) const;

  void Draw(DrawList& list, const Mat4& localToScreen, float alpha) const override;

  Event<> onChanged;

 private:
  void OnAttached() override;
  void OnResized() override { Invalidate(); }
  void CloneTo(Node& copy) const override;
  void Invalidate();

  std::string _text;
  TextStyle _style;
  mutable std::optional<TextLayout> _lines;
};

Text& AddText(UiParent parent, std::string text, const TextStyle& style = {}, const Place& place = {});

}  // namespace lark::inline engine
