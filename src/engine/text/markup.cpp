/*
 * Flattens tagged text into characters that each carry their complete format, so that readers of
 * the result need not know about nesting. The parser cuts either a tag or a run of plain text off
 * the front until nothing is left; a tag changes the current state, and a run is decoded and
 * stamped with it. Colours and sizes nest on stacks, while link, bold, italic and underline are
 * single values that their closing tag resets.
 */
#include "engine/text/markup.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "engine/text/utf8.h"

namespace lark::inline engine {
namespace {

// The named colours are the game's own tones rather than pure primaries.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kColorNames{{
    {"red", "#f0483e"},
    {"green", "#3fc23a"},
    {"blue", "#2b8ff0"},
    {"yellow", "#ffe066"},
    {"orange", "#ff7f2a"},
    {"purple", "#8f55f0"},
    {"white", "#ffffff"},
    {"black", "#000000"},
}};

std::optional<Color> ParseColor(std::string_view value) {
  for (const auto& [name, hex] : kColorNames) {
    if (value == name) value = hex;
  }
  if (!value.starts_with('#') || (value.size() != 7 && value.size() != 9)) return {};
  std::uint32_t rgba = 0;
  // Parsing must reach the end, which refuses "#12345g".
  if (std::from_chars(value.begin() + 1, value.end(), rgba, 16).ptr != value.end()) return {};
  // With eight digits the last two are the alpha: "#ff000080" is red at 128 / 255.
  return value.size() == 7 ? Rgb(rgba) : Rgb(rgba >> 8, static_cast<float>(rgba & 0xFF) / 255);
}

// At a base size of 40, "48" gives 1.2 and "80%" gives 0.8. A percentage is of the base size, not
// of an enclosing tag's. The comparison is written so that it refuses NaN as well as zero, which
// is also what an empty value leaves.
std::optional<float> ParseScale(std::string_view value, float baseSize) {
  const bool isPercent = value.ends_with('%');
  if (isPercent) value.remove_suffix(1);
  float number = 0;
  if (std::from_chars(value.begin(), value.end(), number).ptr != value.end() || !(number > 0)) return {};
  return number / (isPercent ? 100 : baseSize);
}

class Parser {
 public:
  explicit Parser(float baseSize) : _baseSize(baseSize) {}

  RichText Run(std::string_view markup) {
    while (!markup.empty()) {
      const std::size_t close = markup.starts_with('<') ? markup.find('>') : markup.npos;
      if (close != markup.npos && TakeTag(markup.substr(1, close - 1))) {
        markup.remove_prefix(close + 1);
        continue;
      }
      // The search skips the first character, so a "<" that opened no tag becomes text and each
      // round makes progress. "<3 <b>x" yields "<3 " and then the tag.
      const std::string_view plain = markup.substr(0, markup.find('<', 1));
      Append(plain);
      markup.remove_prefix(plain.size());
    }
    return std::move(_text);
  }

 private:
  void Append(std::string_view plain) {
    const CharFormat format{.color = _colors.empty() ? std::nullopt : std::optional(_colors.back()),
                            .scale = _scales.empty() ? 1 : _scales.back(),
                            .link = _link,
                            .bold = _bold,
                            .italic = _italic,
                            .underline = _underline};
    for (const char32_t code : DecodeUtf8(plain)) _text.chars.push_back({code, format});
  }

  bool TakeTag(std::string_view tag) {
    const bool opens = !tag.starts_with('/');
    if (!opens) tag.remove_prefix(1);
    const std::string_view name = tag.substr(0, tag.find('='));
    // Without "=" the name is the whole tag, and the limit keeps the start within it, so the value
    // is empty.
    std::string_view value = tag.substr(std::min(name.size() + 1, tag.size()));
    if (value.size() >= 2 && value.starts_with('"') && value.ends_with('"')) value = value.substr(1, value.size() - 2);

    if (name == "color") return Nest(_colors, opens, ParseColor(value));
    if (name == "size") return Nest(_scales, opens, ParseScale(value, _baseSize));
    if (name == "link") {
      // The index is taken before the id is appended. Links do not nest: after an inner one
      // closes, the outer one is not resumed.
      _link = opens ? static_cast<int>(_text.links.size()) : -1;
      if (opens) _text.links.emplace_back(value);
    } else if (tag == "br") {
      Append("\n");
    } else if (bool* flag = tag == "b" ? &_bold : tag == "i" ? &_italic : tag == "u" ? &_underline : nullptr) {
      *flag = opens;
    } else {
      return false;
    }
    return true;
  }

  // Opening without a valid value is refused, which leaves the tag visible as text. A closing tag
  // with nothing to close is swallowed.
  template <class T>
  static bool Nest(std::vector<T>& stack, bool opens, const std::optional<T>& value) {
    if (opens && !value) return false;
    if (opens) stack.push_back(*value);
    if (!opens && !stack.empty()) stack.pop_back();
    return true;
  }

  float _baseSize;
  RichText _text;
  std::vector<Color> _colors;
  std::vector<float> _scales;
  int _link = -1;
  bool _bold = false, _italic = false, _underline = false;
};

}  // namespace

RichText RichText::Parse(std::string_view markup, float baseSize) { return Parser(baseSize).Run(markup); }

RichText RichText::Plain(std::string_view text) {
  RichText plain;
  for (const char32_t code : DecodeUtf8(text)) plain.chars.push_back({.code = code});
  return plain;
}

// The base size affects only the scales, which are dropped here. A <br> survives as a line feed.
std::string StripMarkup(std::string_view markup) {
  std::u32string codes;
  for (const RichText::Char& character : RichText::Parse(markup, 1).chars) codes += character.code;
  return EncodeUtf8(codes);
}

}  // namespace lark::inline engine
