#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace lark::inline engine {

// What the tags around a character make of it.
struct CharFormat {
  std::optional<Color> color;
  float scale = 1;
  int link = -1;  // Index into RichText::links.
  bool bold = false, italic = false, underline = false;
};

// A text with its markup resolved. The tags are <b>, <i>, <u>, <color=#rrggbb> (or #rrggbbaa, or a name such as
// "red"), <size=48> or <size=80%>, <link=id> and <br>. Values may be quoted; anything else in angle brackets is text.
struct RichText {
  struct Char {
    char32_t code = 0;
    CharFormat format;
  };

  // `baseSize` is what a <size> in units is measured against.
  static RichText Parse(std::string_view markup, float baseSize);
  static RichText Plain(std::string_view text);

  std::vector<Char> chars;
  std::vector<std::string> links;
};

std::string StripMarkup(std::string_view markup);

}  // namespace lark::inline engine
