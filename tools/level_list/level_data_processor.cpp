/*
 * Merges facts about levels into the entries of a level order, matching them by the number in "n".
 * One path indexes the designers' list and copies types, coins and element levels from it; the
 * other first reduces the order to its known keys, then parses one text file for each entry. Both
 * work on a copy in memory and write it as the last step, so an exception on the way leaves the
 * order as it was.
 */
#include "tools/level_list/level_data_processor.h"

#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/assets.h"
#include "engine/core/json.h"
#include "framework/logging/log.h"
#include "gameplay/board/level_file.h"
#include "platform/files.h"

namespace lark::tools {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLevelLists[] = {"b", "l"};

std::string ReadText(const fs::path& path) {
  if (auto text = ReadFile(path)) return *std::move(text);
  throw std::runtime_error(fmt::format("Cannot read {}", path.string()));
}

Json ReadObject(const fs::path& path) {
  // With exceptions off, broken text gives a discarded value. That is no object either, so both
  // cases end in the same error.
  Json json = Json::parse(ReadText(path), nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) throw std::runtime_error(fmt::format("{} is no JSON object", path.string()));
  return json;
}

void Write(const fs::path& path, const Json& json) { platform::ReplaceFile(path, json.dump(2) + "\n"); }

// The check for the key must come first, since reading an absent key of a const object is
// undefined.
bool HasArray(const Json& json, const char* key) { return json.contains(key) && json[key].is_array(); }

void UpdateList(Json& list, const std::map<int, Json>& levelsByIndex) {
  for (Json& entry : list) {
    // An entry without "n" throws here, which abandons the whole merge before anything is written.
    const auto found = levelsByIndex.find(entry.at("n"));
    if (found == levelsByIndex.end()) continue;
    const Json& level = found->second;
    if (level.contains("level_type")) entry["t"] = level["level_type"].get<int>();
    if (HasArray(level, "reward_data")) {
      // Amounts of 20 and 30 and a reward without an amount give 50. An empty array sets the coins
      // to 0, while an absent one leaves the old number.
      int coins = 0;
      for (const Json& reward : level["reward_data"]) coins += reward.value("Amount", 0);
      entry["c"] = coins;
    }
  }
}

// The order with exactly the keys of its format. What is absent becomes 0 or null.
Json KnownKeysOf(const Json& order) {
  // An entry {"n": 3, "x": 1} comes out with n 3, the other four known keys at 0, and no x. A
  // value of the wrong type, such as a text for "n", throws a Json::exception, which the caller
  // reports as an invalid format.
  Json known = {{"v", order.value("v", 0)}, {"b", nullptr}, {"l", nullptr}, {"e", nullptr}, {"f", nullptr}};
  for (const char* list : kLevelLists) {
    if (order.value(list, Json()).is_null()) continue;
    known[list] = Json::array();
    // Asking for the array type throws on anything else, so a list that is an object or a number
    // is refused and not walked through.
    for (const Json& entry : order[list].get_ref<const Json::array_t&>()) {
      known[list].push_back({{"n", entry.value("n", 0)},
                             {"t", entry.value("t", 0)},
                             {"c", entry.value("c", 0)},
                             {"m", entry.value("m", 0)},
                             {"ti", entry.value("ti", 0.0)}});
    }
  }
  known["e"] = order.value("e", Json());
  if (const Json rule = order.value("f", Json()); !rule.is_null()) {
    known["f"] = {{"e", rule.value("e", false)}, {"i", rule.value("i", 0)}};
  }
  return known;
}

// Reads the level file as the game does, so that every file the game plays is read here too.
void UpdateLevel(Json& entry, const fs::path& txtFolderPath) {
  const int number = entry["n"];
  const fs::path path = txtFolderPath / fmt::format("level{}.txt", number);
  if (!fs::exists(path)) return Log::Warn("⚠️ TXT not found: {}", path.string());
  try {
    // Nothing in the entry has changed yet, so a file that cannot be read or parsed leaves the old
    // moves and time in place.
    const gameplay::LevelFile level = gameplay::LevelFile::Parse(ReadText(path));
    if (!level.hasProperties) return Log::Warn("⚠️ Level {} TXT missing CLP.", number);
    entry["m"] = level.moves;
    // By way of text, so that 0.1f is not written as 0.10000000149.
    entry["ti"] = Json::parse(fmt::to_string(level.time)).get<double>();
    Log::Info("✅ Level {} updated → m={}, ti={}", number, level.moves, level.time);
  } catch (const std::exception&) {
    Log::Warn("⚠️ Level {} TXT parse failed: {}", number, path.string());
  }
}

}  // namespace

void LevelDataProcessor::UpdateFromLevelsInfo(const fs::path& targetPath, const fs::path& sourcePath) {
  Json target = ReadObject(targetPath);
  const Json source = ReadObject(sourcePath);
  if (source.contains("ElementOpenLevels")) target["e"] = source["ElementOpenLevels"];

  std::map<int, Json> levelsByIndex;
  if (HasArray(source, "LevelsInfo")) {
    // When two levels share an index, the later one wins.
    for (const Json& level : source["LevelsInfo"]) levelsByIndex[level.at("level_index")] = level;
  }
  for (const char* list : kLevelLists) {
    if (HasArray(target, list)) UpdateList(target[list], levelsByIndex);
  }
  Write(targetPath, target);
  Log::Info("[LevelDataProcessor] LevelsInfo merge done → {}", targetPath.string());
}

bool LevelDataProcessor::UpdateFromTxtJson(const fs::path& targetPath, const fs::path& txtFolderPath) {
  // Stands outside the try, so an unreadable order throws, where a malformed one answers false.
  const std::string text = ReadText(targetPath);
  Json order;
  try {
    // An empty file leaves the order null, just as a file that holds only null does; both are
    // refused below.
    if (!text.empty()) order = Json::parse(text);
    if (!order.is_null()) order = KnownKeysOf(order);
  } catch (const Json::exception&) {
    Log::Error("❌ Invalid level_data.json format!");
    return false;
  }
  if (order.is_null()) {
    Log::Error("❌ Failed to parse level_data.json!");
    return false;
  }

  for (const char* list : kLevelLists) {
    // A list that is null has no entries to walk through, and is written back as null.
    for (Json& entry : order[list]) UpdateLevel(entry, txtFolderPath);
  }
  Write(targetPath, order);
  Log::Info("[LevelDataProcessor] TXT merge done → {}", targetPath.string());
  return true;
}

}  // namespace lark::tools
