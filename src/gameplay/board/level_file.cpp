/*
 * Reads a level from JSON text into a LevelFile and writes one back. Parse goes through ReadTile
 * for each tile, ToText does the reverse, and both hand the tile to VisitKeys, with a KeyReader or
 * a KeyWriter, so that the two directions can't drift apart in their keys. Values that are missing
 * or malformed end in a LevelError. Whether a coordinate lies on the board is not checked here but
 * when Grid lays the tiles.
 */
#include "gameplay/board/level_file.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>

#include "engine/core/formats.h"
#include "engine/core/outside_json.h"

namespace lark::gameplay {
namespace {

// In the order of Tile::sideColors, which are read and written by index.
constexpr std::array kSideKeys = {"up", "down", "left", "right"};

Json ParseObject(std::string_view text) {
  try {
    if (Json root = ParseOutsideJson(text); root.is_object()) return root;
  } catch (const std::exception&) {
    // Refused below, like any other text that is no object.
  }
  // Broken JSON and valid JSON of another kind, such as an array, both arrive here and give the
  // same message.
  throw LevelError("The file is not a JSON object");
}

int ParseInt(std::string_view text, const char* key) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number has to use up the whole text, so "12a", "2.5" and an empty text are refused, as is
  // a value too large for an int.
  if (error != std::errc() || end != text.data() + text.size()) {
    throw LevelError(fmt::format("\"{}\" is not a whole number", key));
  }
  return value;
}

// Level editors write numbers both bare and in quotes.
std::string ReadText(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !(found->is_string() || found->is_number())) {
    throw LevelError(fmt::format("\"{}\" is missing", key));
  }
  // A bare number is turned back into text so that both spellings go through the same parser.
  // Other kinds of value, such as null or true, count as missing.
  return found->is_string() ? found->get<std::string>() : found->dump();
}

int ReadInt(const Json& object, const char* key) { return ParseInt(ReadText(object, key), key); }

float ReadFloat(const Json& object, const char* key) {
  if (const auto value = lark::ParseFloat(ReadText(object, key))) return *value;
  throw LevelError(fmt::format("\"{}\" is not a number", key));
}

// The level's own properties: its move budget and its time, each as a number or as text.
void ReadProperties(const Json& root, LevelFile& level) {
  const auto properties = root.find("CLP");
  // Properties are optional, so their absence is no error and leaves the defaults. A value that is
  // present but unreadable still throws.
  if (properties == root.end() || !properties->is_object()) return;
  level.hasProperties = true;
  if (properties->contains("P1")) level.moves = ReadInt(*properties, "P1");
  if (properties->contains("P2")) level.time = ReadFloat(*properties, "P2");
}

std::vector<int> ReadIds(const Json& object, const char* key) {
  const std::string text = ReadText(object, key);
  std::vector<int> ids;
  // "3-12" gives 3 and 12. The loop also runs when start equals the size, so a trailing dash
  // leaves an empty last piece, which ParseInt refuses. A leading dash fails the same way, so ids
  // can't be negative.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('-', start), text.size());
    ids.push_back(ParseInt(std::string_view(text).substr(start, end - start), key));
    start = end + 1;
  }
  return ids;
}

// The keys of a tile's kind, listed once for reading and writing alike.
template <typename AnyTile, typename Keys>
void VisitKeys(AnyTile& tile, Keys&& keys) {
  // The kind follows from the tile's code, so the code has to be set before this is called.
  // AnyTile is const when writing, and then the same calls pass values instead of filling them in.
  switch (tile.Type()) {
    case TileType::Vehicle:
    case TileType::Roundabout:
      switch (GetVehicleType(tile.code)) {
        case VehicleType::BombCar:
          return keys("move_count", tile.moveCount);
        case VehicleType::RoundaboutCar:
          return keys("color", tile.color);
        case VehicleType::TramCar:
          return keys("group", tile.group);
        case VehicleType::Transporter:
        case VehicleType::TransporterCar:
          // Optional, because a file may leave the group out: the reader then keeps the tile's
          // default.
          return keys.Optional("group", tile.group);
        default:
          return;
      }
    case TileType::AllRoundabout:
      for (size_t side = 0; side < kSideKeys.size(); ++side) keys(kSideKeys[side], tile.sideColors[side]);
      return;
    case TileType::RailRoad:
      keys("group", tile.group);
      return keys("order", tile.order);
    case TileType::Press:
      return keys("group", tile.group);
    case TileType::Pedestrian:
      return keys("pedestrian_id", tile.pedestrianId);
    case TileType::TrafficLight:
      return keys("line_count", tile.lineCount);
    case TileType::Environment:
      return keys.Optional("group", tile.group);
    case TileType::CarJumper:
    case TileType::CarJumperCar:
      return keys("car_jumper_index", tile.carJumperIds);
    default:
      return;
  }
}

// Fills in the fields that VisitKeys names; the field's type picks how the text is parsed.
struct KeyReader {
  const Json& object;

  void operator()(const char* key, int& value) const { value = ReadInt(object, key); }
  void operator()(const char* key, std::string& value) const { value = ReadText(object, key); }
  void operator()(const char* key, std::vector<int>& value) const { value = ReadIds(object, key); }
  void Optional(const char* key, int& value) const {
    if (object.contains(key)) value = ReadInt(object, key);
  }
};

struct KeyWriter {
  Json& object;

  void operator()(const char* key, int value) const { object[key] = value; }
  void operator()(const char* key, const std::string& value) const { object[key] = value; }
  void operator()(const char* key, const std::vector<int>& ids) const {
    // The form that ReadIds takes apart: ids 3 and 12 become "3-12".
    object[key] = fmt::format("{}", fmt::join(ids, "-"));
  }
  void Optional(const char* key, int value) const {
    // A group of -1 means none and is left out of the file.
    if (value != -1) object[key] = value;
  }
};

Tile ReadTile(const Json& object) {
  Tile tile;
  tile.code = ReadText(object, "TN");
  tile.coord = {ReadInt(object, "x"), ReadInt(object, "y")};
  // An empty tile needs only its code and position, so a missing "r" is no error there.
  if (tile.Type() == TileType::Empty) return tile;
  ForTile(tile, [&] {
    tile.rotation = ReadInt(object, "r");
    VisitKeys(tile, KeyReader{object});
  });
  return tile;
}

}  // namespace

VehicleAlignment Tile::LightDirection() const {
  switch (rotation) {
    case 0:
      return VehicleAlignment::Down;
    case 2:
      return VehicleAlignment::Left;
    case 6:
      return VehicleAlignment::Right;
    default:
      // There is no light that faces up: rotation 4 is refused along with odd values.
      throw LevelError("Unknown light direction");
  }
}

std::vector<Coord> Tile::LightCells() const {
  const Coord step = StepOf(LightDirection());
  // A light at (3, 4) with rotation 6 covers (4, 4), and also (5, 4) if its line count is 2. Any
  // other count is treated as 1.
  if (lineCount == 2) return {coord + step, coord + step * 2};
  return {coord + step};
}

LevelFile LevelFile::Parse(std::string_view text) {
  const Json root = ParseObject(text);
  LevelFile level{.width = ReadInt(root, "W"), .height = ReadInt(root, "H")};
  const auto tiles = root.find("T");
  if (tiles == root.end() || !tiles->is_array()) throw LevelError("\"T\" is missing");
  for (const Json& tile : *tiles) level.tiles.push_back(ReadTile(tile));
  // Read last, so a fault in the tiles is reported before one in the properties.
  ReadProperties(root, level);
  return level;
}

std::string LevelFile::ToText() const {
  std::vector<std::string> lines;
  for (const Tile& tile : tiles) {
    Json object = {{"TN", tile.code}, {"x", tile.coord.x}, {"y", tile.coord.y}, {"r", tile.rotation}};
    VisitKeys(tile, KeyWriter{object});
    lines.push_back(object.dump());
  }
  // A time of 0 is left out, so 20 moves give {"P1":20}, and with a time of 45.5
  // {"P1":20,"P2":45.5}.
  const std::string time = this->time == 0 ? "" : fmt::format(",\"P2\":{}", this->time);
  // "CLP" is written even if the level was read without one. Each tile takes a line of its own,
  // and the doubled braces are how fmt prints a single one.
  return fmt::format("{{\"W\":{},\"H\":{},\"CLP\":{{\"P1\":{}{}}},\"T\":[\n{}\n]}}\n", width, height, moves, time,
                     fmt::join(lines, ",\n"));
}

}  // namespace lark::gameplay
