/*
 * Turns a level drawn as text into the JSON of a level file. Lines are rows, spaces part the
 * cells, and a plus sign stacks several tiles in one cell. Each tile is a code with an optional
 * arrow and optional keys in braces.
 */
#include "tools/levels/board_picture.h"

#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/json.h"

namespace lark::tools {
namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream{std::string(text)};
  for (std::string part; std::getline(stream, part, separator);) {
    // Dropping blank parts lets a picture be indented, padded with extra spaces and surrounded by
    // empty lines.
    if (part.find_first_not_of(' ') != std::string::npos) parts.push_back(part);
  }
  return parts;
}

Json TileFromText(const std::string& text, size_t x, size_t y) {
  static const std::regex kTile(R"(([A-Za-z0-9#]+)([\^>_<]?)(?:\{(.*)\})?)");
  std::smatch match;
  if (!std::regex_match(text, match, kTile)) throw std::invalid_argument("Not a tile: " + text);
  // The place in the list gives the turn: ">" is at 1 and becomes 2, "<" is at 3 and becomes 6. No
  // arrow is found at 0, the same as "^".
  const size_t rotation = 2 * std::string("^>_<").find(match.str(2));
  Json tile = {{"TN", match.str(1) == "#" ? "R" : match.str(1)}, {"x", x}, {"y", y}, {"r", rotation}};
  for (const std::string& entry : Split(match.str(3), ',')) {
    const std::vector<std::string> keyAndValue = Split(entry, '=');
    // Values are stored as strings, digits too. An entry without "=" throws.
    tile[keyAndValue.at(0)] = keyAndValue.at(1);
  }
  return tile;
}

}  // namespace

std::string LevelFromPicture(std::string_view picture) {
  const std::vector<std::string> rows = Split(picture, '\n');
  Json level = {{"W", Split(rows.at(0), ' ').size()}, {"H", rows.size()}, {"T", Json::array()}};
  for (size_t y = 0; y < rows.size(); ++y) {
    // The last line drawn is y 0, so in a picture of three rows y 0 reads rows[2].
    const std::vector<std::string> cells = Split(rows[rows.size() - 1 - y], ' ');
    if (level["W"] != cells.size()) throw std::invalid_argument("The rows of the picture differ in length");
    for (size_t x = 0; x < cells.size(); ++x) {
      if (cells[x] == ".") continue;
      for (const std::string& tile : Split(cells[x], '+')) level["T"].push_back(TileFromText(tile, x, y));
    }
  }
  return level.dump();
}

}  // namespace lark::tools
