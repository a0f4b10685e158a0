/*
 * Turns names, JSON and parameter dictionaries into or out of plain text.
 */
#include "framework/utility/text_utils.h"

#include "engine/core/formats.h"

namespace lark::inline framework {

std::string ToUnderscoreCase(std::string_view text) {
  const auto isDigit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool isUpper = text[i] >= 'A' && text[i] <= 'Z';
    // Each capital and the first digit of a run get an underscore, but never the first character:
    // "Level12A" gives "level_12_a".
    if (i > 0 && (isUpper || (isDigit(i) && !isDigit(i - 1)))) result += '_';
    result += isUpper ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
  }
  return result;
}

bool IsValidJson(std::string_view text) {
  text = Trim(text);
  // The first character rules out bare values such as 12, which the parser would accept.
  return (text.starts_with('{') || text.starts_with('[')) && Json::accept(text);
}

std::string DictionaryToJson(const Parameters& dictionary, bool prettyPrint) {
  // An indent of -1 keeps everything on one line, and invalid UTF-8 is replaced instead of
  // throwing.
  return ToJson(dictionary).dump(prettyPrint ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

std::string DictionaryToString(const Parameters& dictionary, std::string_view separator,
                               std::string_view keyValueSeparator) {
  std::string text;
  std::string_view before;
  for (const auto& [key, value] : dictionary) {
    // The exchange yields nothing for the first pair and the separator for each later one.
    text.append(std::exchange(before, separator)).append(key).append(keyValueSeparator).append(value.ToString());
  }
  return text;
}

}  // namespace lark::inline framework
