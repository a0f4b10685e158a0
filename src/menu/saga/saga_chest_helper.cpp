/*
 * Answers which chest, if any, belongs to a level, using a JSON data set chosen by a config index.
 * The set is parsed on first need and kept until that index changes. Levels not listed in it are
 * mapped back onto listed ones by one of two repeating schemes. Callers receive copies, so
 * rebuilding the cache cannot invalidate what they hold.
 */
#include "menu/saga/saga_chest_helper.h"

#include <algorithm>
#include <map>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "engine/core/json.h"
#include "engine/core/outside_json.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/levels/level_helper.h"
#include "framework/logging/log.h"

namespace lark::menu {
namespace {

// With this index the data comes from a config string instead of a bundled file.
constexpr int kTextIndex = -1;
// Both reward loop indices must differ from this for the reward loop to apply.
constexpr int kNoLoop = -1;

struct Cache {
  std::map<int, SagaChestItemData> chests;  // by level
  int index = -999;
  int loopStart = 0, interval = 0, rewardLoopStartIndex = 0, rewardLoopEndIndex = 0;
  bool built = false;
};

// A reward lacking its type or amount throws, which makes GetCache discard the whole data set and
// not just that entry.
std::vector<RewardData> ReadRewards(const Json& list) {
  std::vector<RewardData> rewards;
  for (const Json& reward : list) {
    rewards.push_back({static_cast<InventoryItemType>(reward.at("Type").get<int>()), reward.at("Amount").get<int>()});
  }
  return rewards;
}

void Fill(Cache& cache, const std::string& text) {
  const Json json = ParseOutsideJson(text);
  for (const Json& entry : json.value("data", Json::array())) {
    SagaChestItemData chest{.level = entry.at("level").get<int>(),
                            .freeRewards = ReadRewards(entry.value("free_rewards", Json::array())),
                            .adRewards = ReadRewards(entry.value("ad_rewards", Json::array()))};
    cache.chests.try_emplace(chest.level, std::move(chest));  // The first entry for a level counts.
  }
  cache.loopStart = json.value("loopStart", 0);
  cache.interval = json.value("interval", 0);
  cache.rewardLoopStartIndex = json.value("rewardLoopStartIndex", kNoLoop);
  cache.rewardLoopEndIndex = json.value("rewardLoopEndIndex", kNoLoop);
}

const Cache& GetCache() {
  Cache& cache = RunState<Cache>();
  const int index = ConfigSystem::GetInt(ConfigKeys::SagaChestJson);
  if (cache.built && cache.index == index) return cache;
  // Marked as built before anything is read, so a missing or broken data set is logged once and
  // not tried again for each query.
  cache = Cache{.index = index, .built = true};
  try {
    if (index == kTextIndex) {
      const std::string& text = ConfigSystem::GetString(ConfigKeys::SagaChestRewardJson);
      if (text.empty()) {
        Log::Warn("SagaChestHelper: Index is -1 but RewardJson is empty!");
      } else {
        Fill(cache, text);
      }
    } else if (const auto text = Assets::TryRead(fmt::format("data/SagaChest/SagaChest{}.json", index))) {
      Fill(cache, *text);
    } else {
      Log::Error("SagaChestHelper: Could not find resource SagaChest{}", index);
    }
  } catch (const std::exception& error) {
    // A served data set that does not parse leaves no chest anywhere, as a missing one does.
    Log::Error(error, "SagaChestHelper: the data set {} does not parse: {}", index, error.what());
    // Fill may have stored some chests before it threw; this drops them.
    cache = Cache{.index = index, .built = true};
  }
  return cache;
}

const SagaChestItemData* Listed(const Cache& cache, int level) {
  const auto found = cache.chests.find(level);
  return found == cache.chests.end() ? nullptr : &found->second;
}

std::optional<SagaChestItemData> Copy(const SagaChestItemData* chest) {
  return chest ? std::optional(*chest) : std::nullopt;
}

}  // namespace

bool SagaChestHelper::IsEnabled() { return ConfigSystem::GetBool(ConfigKeys::SagaChestEnabled); }
int SagaChestHelper::OpenLevel() { return ConfigSystem::GetInt(ConfigKeys::SagaChestOpenLevel); }
bool SagaChestHelper::IsAdStepEnabled() { return ConfigSystem::GetBool(ConfigKeys::SagaChestAdStepEnabled); }

std::optional<SagaChestItemData> SagaChestHelper::GetDataForLevel(int level) {
  // The opening level is compared with the player's current level, not with the level asked about.
  if (!IsEnabled() || LevelHelper::GetLevelIndex() < OpenLevel()) return std::nullopt;
  const Cache& cache = GetCache();
  if (const SagaChestItemData* chest = Listed(cache, level)) return *chest;
  // The map is sorted by level, so its last key is the highest listed level.
  const int highest = cache.chests.empty() ? 0 : cache.chests.rbegin()->first;
  const bool loops = cache.rewardLoopStartIndex != kNoLoop && cache.rewardLoopEndIndex != kNoLoop;
  if (loops && level > highest) {
    // A data set with no interval is not expected; it repeats nothing.
    if (cache.interval <= 0 || (level - cache.loopStart) % cache.interval != 0) return std::nullopt;
    const int count = cache.rewardLoopEndIndex - cache.rewardLoopStartIndex + 1;
    if (count < 1) return std::nullopt;
    // The chest slots between the last listed chest and this level.
    const int passed = (level - cache.loopStart) / cache.interval - (highest - cache.loopStart) / cache.interval - 1;
    // Slots count intervals from loopStart. With chests at 10, 15 and 20, loopStart 10, interval 5
    // and reward loop 0 to 2, level 35 has passed 5 - 2 - 1 = 2 slots and repeats the chest of
    // level 20; level 40 has passed 3, wraps to slot 0 and repeats level 10.
    const int slot = cache.rewardLoopStartIndex + passed % count;
    return Copy(Listed(cache, cache.loopStart + cache.interval * slot));
  }
  if (cache.chests.empty()) return std::nullopt;
  // Without a reward loop the whole listed stretch repeats. The same chests give a period of 20 +
  // 5 - 10 = 15, so level 30 maps to 15, while 27 maps to 12, which has no chest. The minimum of 1
  // keeps the remainder defined.
  const int period = std::max(1, highest + cache.interval - cache.loopStart);
  return Copy(Listed(cache, cache.loopStart + (level - cache.loopStart) % period));
}

std::optional<SagaChestItemData> SagaChestHelper::GetDataForCurrentLevel() {
  return GetDataForLevel(LevelHelper::GetRealLevelIndex(LevelHelper::GetLevelIndex()));
}

// Looks up the level that was played, while the opening check in GetDataForLevel still uses the
// current one.
std::optional<SagaChestItemData> SagaChestHelper::GetDataForLevelWon() {
  return GetDataForLevel(LevelHelper::GetPlayedLevel().realIndex);
}

}  // namespace lark::menu
