#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/markup.h"
#include "engine/text/text_style.h"

namespace lark::inline engine {

class DrawList;

// A text set into a box: broken into lines, shrunk to fit and aligned. The box is centred on the origin, y up; a side
// of 0 sets no limit. It needs no graphics context, and serves the UI and text in the world alike.
class TextLayout {
 public:
  struct Caret {
    Vec2 center{0};
    float height = 0;
  };

  TextLayout() = default;
  TextLayout(std::string_view text, const TextStyle& style, Vec2 box = Vec2(0));

  // What the lines take up, outline included. One line is as high as its font size.
  Vec2 Size() const { return _size; }
  // Smaller than the style's when the text had to shrink.
  float FontSize() const { return _style.size; }
  int LineCount() const { return static_cast<int>(_lines.size()); }

  std::optional<std::string> LinkAt(Vec2 point) const;
  // The place before the character at `index`, which may be one past the last; and the index nearest to a point.
  Caret CaretAt(int index) const;
  int IndexAt(Vec2 point) const;

  // Colours take no part in the layout, so they can change every frame.
  void SetColor(Color color) { _style.color = color; }
  void Draw(DrawList& list, const Mat4& transform, Color tint = kWhite) const;

 private:
  struct Line {
    int begin = 0, end = 0;  // Characters, without the blank or line feed at which it broke.
    float width = 0, scale = 1;
    float left = 0, middle = 0;
  };
  enum class Pass { Lip, Outline, Face, Underline };

  int Count() const { return static_cast<int>(_text.chars.size()); }
  bool Break(float fontSize, Vec2 box);
  Line NextLine(int begin, float maxWidth, bool& splitsWord) const;
  void Align(Vec2 box);
  const Line& LineNear(float y) const;
  float PenAt(const Line& line, int index) const;
  void DrawPass(DrawList& list, const Mat4& transform, Color tint, Pass pass) const;

  TextStyle _style;
  RichText _text;
  std::vector<float> _advances;  // In ems of the style's size, as are the lines' widths.
  std::vector<Line> _lines{1};
  Vec2 _size{0};
};

}  // namespace lark::inline engine
