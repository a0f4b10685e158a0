/*
 * Breaks a text into lines, places them in a box and draws them, and finds carets, characters and
 * links by position. The constructor works in a fixed order: advances, line breaks, alignment; the
 * other public methods read what it left. Advances and line widths are in ems of the base font
 * size, so they serve every size that is tried, and become lengths when multiplied by _style.size.
 * Positions are measured from the centre of the box, with y pointing up.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/draw_list.h"
#include "engine/text/font.h"

namespace lark::inline engine {
namespace {

constexpr float kBoldWeight = 0.015f;
constexpr float kItalicSlant = 0.2f;
constexpr float kUnderlineTop = -0.1f;
constexpr float kUnderlineBottom = -0.17f;
// Shrinking goes no lower than this share of the style's size.
constexpr float kSmallestScale = 0.1f;
// Each step halves the range, so eight bring it from 0.9 of the size down to about 0.0035 of it.
constexpr int kFitSteps = 8;
// Lets a text fit the box that was measured from it, whatever the rounding.
constexpr float kFitSlack = 0.01f;

// Both fatten and drop are in ems of the character's own size; drop moves it downwards.
struct Ink {
  float fatten = 0, drop = 0;
  Color top, bottom;
  float additive = 0;
};

float Brightness(Color color) { return color.r + color.g + color.b; }

// A face that is blended over its outline shows that outline through it while the text fades. So it adds instead just
// the light by which it outshines the outline, which gives what fading the finished picture would.
Ink OverFadedOutline(Ink face, Color outline) {
  // Adding light cannot darken, so a face whose bottom colour is darker than the outline is
  // blended as usual.
  if (Brightness(face.bottom) < Brightness(outline)) return face;
  for (Color* color : {&face.top, &face.bottom}) {
    *color = {color->r - outline.r, color->g - outline.g, color->b - outline.b, color->a};
  }
  face.additive = 1;
  return face;
}

// Figures keep their own widths, or a ticking counter would shiver.
float KerningAfter(const std::vector<RichText::Char>& chars, std::size_t index) {
  // Spaces and control characters are left out as well, line feeds among them.
  const auto isKerned = [](char32_t code) { return code > U' ' && (code < U'0' || code > U'9'); };
  if (index + 1 == chars.size() || !isKerned(chars[index].code) || !isKerned(chars[index + 1].code)) return 0;
  return Font::Kerning(chars[index].code, chars[index + 1].code);
}

void AddGlyph(DrawList& list, const Mat4& transform, const RichText::Char& character, Vec2 pen, float size,
              const Ink& ink) {
  const Font::Picture& picture = Font::PictureOf(character.code);
  // Blanks have nothing to draw; their width is already in the advances.
  if (!picture.page) return;
  // Shifts each point sideways by its height above the baseline, so the feet stay in place and the
  // top of a capital moves 0.14 em.
  const float slant = character.format.italic ? kItalicSlant : 0;
  const auto corner = [&](float x, float y, float u, float v) {
    // The quad is taller than the letter, and the shading must run from baseline to cap height on every one.
    const Color color = Lerp(ink.bottom, ink.top, y / Font::kCapHeight);
    return DrawVertex{Vec3(transform * Vec4(pen + Vec2(x + slant * y, y) * size, 0, 1)), {u, v}, color};
  };
  // Bold is only a lower edge in the same picture: 0.015 em takes it from 0.5 to 0.47.
  const Paint paint{.texture = picture.page,
                    .edge = Font::EdgeAt(ink.fatten + (character.format.bold ? kBoldWeight : 0)),
                    .additive = ink.additive};
  list.AddQuad(paint, {corner(picture.min.x, picture.min.y, picture.uvMin.x, picture.uvMin.y),
                       corner(picture.max.x, picture.min.y, picture.uvMax.x, picture.uvMin.y),
                       corner(picture.max.x, picture.max.y, picture.uvMax.x, picture.uvMax.y),
                       corner(picture.min.x, picture.max.y, picture.uvMin.x, picture.uvMax.y)});
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style, Vec2 box)
    : _style(style), _text(style.markup ? RichText::Parse(text, style.size) : RichText::Plain(text)) {
  for (std::size_t i = 0; i < _text.chars.size(); ++i) {
    const auto& [code, format] = _text.chars[i];
    const float spacing = style.weight + (format.bold ? kBoldWeight : 0) + KerningAfter(_text.chars, i);
    // A line feed gets a zero rather than no entry, because _advances and the characters share
    // their indices. The character's scale is included here, so users multiply by the base size
    // only.
    _advances.push_back(code == U'\n' ? 0 : (Font::Advance(code) + spacing) * format.scale);
  }

  // Bisects between a size taken to fit and one known not to. From 40 the range is 4 to 40 and the
  // first trial is 22. The lower end is not tried beforehand, so a text that fits at no size ends
  // up there.
  if (!Break(style.size, box) && style.shrink) {
    float fits = style.size * kSmallestScale;
    float tooLarge = style.size;
    for (int step = 0; step < kFitSteps; ++step) {
      const float size = (fits + tooLarge) / 2;
      (Break(size, box) ? fits : tooLarge) = size;
    }
    // The last trial may have been too large, so the lines are made again at the size that is
    // kept.
    Break(fits, box);
  }
  Align(box);
}

// Breaks the lines at this font size and tells whether they fit the box with every word whole.
bool TextLayout::Break(float fontSize, Vec2 box) {
  // A box side of zero or less sets no limit, separately for width and height.
  const Vec2 limit = glm::mix(Vec2(std::numeric_limits<float>::max()), box + kFitSlack, glm::greaterThan(box, Vec2(0)));
  const float margins = 2 * _style.outline;
  const float maxWidth = _style.wrap ? limit.x / fontSize - margins : std::numeric_limits<float>::infinity();

  // The trial size stays here for alignment and drawing, so the last call to Break decides it.
  _style.size = fontSize;
  _lines.clear();
  bool splitsWord = false;
  Vec2 extent(0);
  // The end itself may begin a line, which gives an empty text one line and "ab" with a final line
  // feed a second, empty one. So _lines is never empty after this.
  for (int begin = 0; begin <= Count();) {
    bool split = false;
    const Line& line = _lines.emplace_back(NextLine(begin, maxWidth, split));
    extent.x = std::max(extent.x, line.width + margins);
    // Only lines after the first are spaced: three of scale 1 at a line height of 1.2 take 3.4
    // ems.
    extent.y += line.scale * (begin == 0 ? 1 : _style.lineHeight);
    // Steps over the blank or line feed that ended the line; a split word goes on with the very
    // next character.
    begin = split ? line.end : line.end + 1;
    splitsWord |= split;
  }
  _size = extent * fontSize;
  return !splitsWord && _size.x <= limit.x && _size.y <= limit.y;
}

// Ends before a line feed, at the last blank before the overflow or, without one, inside the word.
// If each character takes 0.5 and the limit is 2, "to be" overflows at "e" and returns "to"; the
// next line starts at "b".
TextLayout::Line TextLayout::NextLine(int begin, float maxWidth, bool& splitsWord) const {
  Line line{.begin = begin, .end = begin};
  std::optional<Line> upToLastBlank;
  for (; line.end < Count(); ++line.end) {
    const auto& [code, format] = _text.chars[line.end];
    if (code == U'\n') break;
    if (code == U' ') {
      // Copied before the blank is added, so its width does not count towards the line.
      upToLastBlank = line;
    } else if (line.width + _advances[line.end] > maxWidth && line.end > begin) {
      // Reached only with a character already on the line, so even a very narrow box takes one at
      // a time and Break comes to an end.
      splitsWord = !upToLastBlank;
      return upToLastBlank.value_or(line);
    }
    line.width += _advances[line.end];
    // The first character replaces the default scale, so a line of small text only becomes lower.
    line.scale = line.end == begin ? format.scale : std::max(line.scale, format.scale);
  }
  return line;
}

void TextLayout::Align(Vec2 box) {
  // Both alignments count 0, 1, 2 from the left or the top.
  const float across = static_cast<float>(_style.align) / 2;
  const float down = static_cast<float>(_style.vertical) / 2;
  const float innerWidth = box.x - 2 * _style.outline * _style.size;
  // The top of the text block. In a box 100 high, 40 of centred text starts at 50 - 60 / 2 = 20
  // and ends at -20.
  float y = box.y / 2 - (box.y - _size.y) * down;
  for (Line& line : _lines) {
    const float height = line.scale * _style.size;
    // Extra line spacing goes above a line, so middle is the centre of its characters, not of the
    // whole step.
    y -= line.begin == 0 ? height : height * _style.lineHeight;
    line.middle = y + height / 2;
    line.left = -innerWidth / 2 + (innerWidth - line.width * _style.size) * across;
  }
}

const TextLayout::Line& TextLayout::LineNear(float y) const {
  // Lines run downwards, so of two equally near the upper one wins.
  return *std::ranges::min_element(_lines, {}, [y](const Line& line) { return std::abs(line.middle - y); });
}

float TextLayout::PenAt(const Line& line, int index) const {
  float pen = line.left;
  for (int i = line.begin; i < index; ++i) pen += _advances[i] * _style.size;
  return pen;
}

std::optional<std::string> TextLayout::LinkAt(Vec2 point) const {
  const Line& line = LineNear(point.y);
  // Accepts a full line height above and below the middle. Points to the right of the text fall
  // through the loop instead.
  if (std::abs(line.middle - point.y) > line.scale * _style.size || point.x < line.left) return {};
  for (int i = line.begin; i < line.end; ++i) {
    if (point.x > PenAt(line, i + 1)) continue;
    const int link = _text.chars[i].format.link;
    return link < 0 ? std::nullopt : std::optional(_text.links[link]);
  }
  return {};
}

TextLayout::Caret TextLayout::CaretAt(int index) const {
  // Searches from the last line up to the latest one that begins by this index, and falls back to
  // the first. The index where a word was split thus belongs to the lower line.
  const auto line = std::find_if(_lines.rbegin(), _lines.rend() - 1, [&](const Line& l) { return l.begin <= index; });
  return {{PenAt(*line, std::min(index, line->end)), line->middle}, line->scale * _style.size};
}

int TextLayout::IndexAt(Vec2 point) const {
  const Line& line = LineNear(point.y);
  // A character is passed once the point lies beyond its middle, which gives the nearest gap
  // between characters.
  int index = line.begin;
  while (index < line.end && PenAt(line, index) + _advances[index] * _style.size / 2 < point.x) ++index;
  return index;
}

// Back to front, with the whole text in each pass, so that no letter's outline covers its
// neighbour's face.
void TextLayout::Draw(DrawList& list, const Mat4& transform, Color tint) const {
  if (_style.lip > 0) DrawPass(list, transform, tint, Pass::Lip);
  if (_style.outline > 0) DrawPass(list, transform, tint, Pass::Outline);
  DrawPass(list, transform, tint, Pass::Face);
  // Apart from the glyphs, or every underlined letter would cost two draw calls.
  DrawPass(list, transform, tint, Pass::Underline);
}

void TextLayout::DrawPass(DrawList& list, const Mat4& transform, Color tint, Pass pass) const {
  // The text's own alpha fades all of it.
  const float fade = _style.color.a * tint.a;
  // The alpha is set anew because fade already contains the tint's; multiplying alone would count
  // it twice.
  const auto faded = [&](Color color, float alpha) { return (color * tint).WithAlpha(color.a * alpha); };
  // An outline lies mostly on its lip, and the two together must come to the fade.
  const Color lip = _style.lipColor.value_or(_style.outlineColor);
  const bool hasSolidLip = _style.lip > 0 && _style.outline > 0 && lip.a >= 1;
  // Two layers of this alpha together cover as much as one of fade: for 0.75 each gets 0.5, and 1
  // - 0.5 * 0.5 is 0.75.
  const float backFade = hasSolidLip ? 1 - std::sqrt(1 - Clamp01(fade)) : fade;
  const Color back = faded(pass == Pass::Lip ? lip : _style.outlineColor, backFade);
  const bool showsOutline = pass == Pass::Face && fade < 1 && _style.outline > _style.weight;

  const auto inkFor = [&](const CharFormat& format) -> Ink {
    if (pass == Pass::Lip || pass == Pass::Outline) {
      return {std::max(_style.weight, _style.outline), pass == Pass::Lip ? _style.lip : 0, back, back};
    }
    // A colour from a tag also switches the shading off. The style's own colour is made opaque
    // first, since its alpha is in fade.
    const Color top = faded(format.color.value_or(_style.color.WithAlpha(1)), fade);
    const Ink face{_style.weight, 0, top, _style.bottomColor && !format.color ? faded(*_style.bottomColor, fade) : top};
    return showsOutline ? OverFadedOutline(face, back) : face;
  };

  for (const Line& line : _lines) {
    // Centres the capitals of the largest scale on the line's middle; smaller characters stand on
    // the same baseline.
    const float baseline = line.middle - Font::kCapHeight / 2 * line.scale * _style.size;
    float x = line.left;
    for (int i = line.begin; i < line.end; ++i) {
      const RichText::Char& character = _text.chars[i];
      const Ink ink = inkFor(character.format);
      const float size = character.format.scale * _style.size;
      const Vec2 pen(x, baseline - ink.drop * size);
      // Moved on before drawing, because an underline reaches to the next pen position and so
      // joins its neighbour's.
      x += _advances[i] * _style.size;
      if (pass != Pass::Underline) {
        AddGlyph(list, transform, character, pen, size, ink);
      } else if (character.format.underline) {
        list.AddRect({}, transform, {pen.x, pen.y + kUnderlineBottom * size}, {x, pen.y + kUnderlineTop * size},
                     ink.top);
      }
    }
  }
}

}  // namespace lark::inline engine
