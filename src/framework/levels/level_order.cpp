/*
 * Turns the JSON record of a level order into a LevelOrder and answers lookups in it by real
 * index. FromJson reads the two level lists first, because the force-play start index is checked
 * against them. A bad value throws, so a caller gets a complete order or none. A position that may
 * lie past the end goes through Wrap first, and At takes the result.
 */
#include "framework/levels/level_order.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/enum_names.h"

namespace lark::inline framework {
namespace {

// A member that is absent or null counts as empty.
Json Member(const Json& json, const char* key, Json empty) {
  const auto found = json.find(key);
  return found == json.end() || found->is_null() ? empty : *found;
}

int ToInt(const Json& number) {
  // The range is checked on the double, because converting a number that int cannot hold gives no
  // usable value. A fraction is cut off, so 2.9 becomes 2.
  if (std::abs(number.get<double>()) > std::numeric_limits<int>::max()) {
    throw std::runtime_error(fmt::format("{} is out of range", number.dump()));
  }
  return number.get<int>();
}

// Only an absent key becomes 0. An explicit null reaches ToInt and throws, unlike in Member.
int IntMember(const Json& json, const char* key) { return ToInt(json.value(key, Json(0))); }

// What an entry may hold. Anything else is damage that would reach the player as a level that cannot be won, or one
// that cannot be started, so it refuses the whole order.
constexpr int kMaxLevelName = 1000000;
constexpr int kMaxCoins = 100000;
constexpr int kMaxMoves = 10000;  // 0 is a level without a move limit.
constexpr float kMaxTime = 86400;

std::vector<LevelInfo> ReadLevels(const Json& json, const char* listKey) {
  // Has to stay the last enumerator of LevelType, or entries of a newer type are refused.
  constexpr int kLastType = static_cast<int>(LevelType::SurvivorMode);
  std::vector<LevelInfo> levels;
  // Kept in a local, because the loop below runs over a reference into it.
  const Json list = Member(json, listKey, Json::array());
  for (const Json& entry : list.get_ref<const Json::array_t&>()) {
    const auto inRange = [&]<class T>(const char* key, T value, T min, T max) {
      if (min <= value && value <= max) return value;
      throw std::runtime_error(fmt::format("entry {} of \"{}\" has \"{}\": {}, outside {} to {}", levels.size() + 1,
                                           listKey, key, value, min, max));
    };
    // An entry without "n" reads as 0 and is refused, as names start at 1; the other members may
    // be left out.
    levels.push_back({.levelName = inRange("n", IntMember(entry, "n"), 1, kMaxLevelName),
                      .levelType = static_cast<LevelType>(inRange("t", IntMember(entry, "t"), 0, kLastType)),
                      .coin = inRange("c", IntMember(entry, "c"), 0, kMaxCoins),
                      .moves = inRange("m", IntMember(entry, "m"), 0, kMaxMoves),
                      .time = inRange("ti", entry.value("ti", 0.0f), 0.0f, kMaxTime)});
  }
  return levels;
}

Element ReadElement(const std::string& key) {
  // Both "3" and "Pedestrian" give Element::Pedestrian. An unknown key refuses the whole order.
  for (const Element element : EnumValues<Element>()) {
    if (key == EnumName(element) || key == std::to_string(static_cast<int>(element))) return element;
  }
  throw std::runtime_error(fmt::format("\"{}\" is no element", key));
}

}  // namespace

LevelOrder LevelOrder::FromJson(const Json& json) {
  LevelOrder order;
  order.dataVersion = IntMember(json, "v");
  order.baseLevels = ReadLevels(json, "b");
  order.loopLevels = ReadLevels(json, "l");
  if (order.TotalLevelCount() == 0) throw std::runtime_error("the level order lists no level");

  const Json elements = Member(json, "e", Json::object());
  for (const auto& [key, level] : elements.get_ref<const Json::object_t&>()) {
    order.elementOpenLevels.push_back({ReadElement(key), ToInt(level)});
  }

  // Without a rule the object is empty, which leaves force play off and the index 0, unchecked.
  const Json rule = Member(json, "f", Json::object());
  order.forcePlay = {.isEnabled = rule.value("e", false), .startIndex = IntMember(rule, "i")};
  // The start index gets stored as the player's position, so a bad one would outlive the file that brought it.
  if (order.forcePlay.isEnabled) order.At(order.forcePlay.startIndex);
  return order;
}

std::vector<LevelInfo> LevelOrder::AllLevels() const {
  std::vector<LevelInfo> all = baseLevels;
  all.insert(all.end(), loopLevels.begin(), loopLevels.end());
  return all;
}

const LevelInfo& LevelOrder::At(int realIndex) const {
  if (realIndex < 1 || realIndex > TotalLevelCount()) {
    throw std::out_of_range(fmt::format("The level order has no level {}", realIndex));
  }
  // With 10 base levels, index 10 is baseLevels[9] and index 11 is loopLevels[0].
  return realIndex < LoopStartLevel() ? baseLevels[realIndex - 1] : loopLevels[realIndex - LoopStartLevel()];
}

int LevelOrder::Wrap(int position) const {
  if (position <= TotalLevelCount()) return position;
  if (loopLevels.empty()) {
    throw std::out_of_range(fmt::format("The level order ends before level {} and has no loop levels", position));
  }
  // With 10 base and 5 loop levels, position 16 gives 11 + 5 % 5 = 11 and position 18 gives 11 + 7
  // % 5 = 13.
  return LoopStartLevel() + (position - LoopStartLevel()) % LoopLevelCount();
}

std::optional<int> LevelOrder::OpenLevelOf(Element element) const {
  // The first match counts if an element is listed twice, by number and by name.
  const auto found = std::ranges::find(elementOpenLevels, element, &ElementOpenLevel::element);
  if (found == elementOpenLevels.end()) return std::nullopt;
  return found->level;
}

}  // namespace lark::inline framework
