/*
 * Finds where the level to be played lies between two element unlocks, and keeps a saved done flag
 * for each element. CurrentStretch asks the settings, the nearest unlocks, the element's flag and
 * the folder's opening level in turn, and gives up at the first that rules the bar out.
 * CheckElementsProgress sets the flags that CurrentStretch reads, so a caller that wants to show a
 * finished stretch must fetch it before marking.
 */
#include "features/element_progress/element_progress_helper.h"

#include <algorithm>
#include <map>

#include "engine/core/app_run.h"
#include "engine/core/enum_names.h"
#include "engine/core/formats.h"
#include "engine/core/outside_json.h"
#include "framework/config/config_keys.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/logging/log.h"
#include "framework/migration/migration_checker.h"

namespace lark::features {
namespace {

// Elements that are to come as a surprise: no bar shows on the whole stretch before one. There are none at present.
constexpr std::initializer_list<Element> kNeverShown = {};

// Read once in an app run.
struct Settings {
  Settings() {
    const std::string& text = ConfigSystem::GetString(ConfigKeys::ElementProgressOpenLevel);
    if (Trim(text).empty()) return;
    try {
      // The map is replaced only once the whole text has parsed and converted, so a bad config
      // leaves it empty and no folder gets an opening level.
      openLevelByFolder = ParseOutsideJson(text).get<std::map<std::string, int>>();
    } catch (const std::exception& error) {
      Log::Warn("[ElementProgress] Invalid ElementProgressOpenLevel config: {}", error.what());
    }
  }

  bool isEnabled = ConfigSystem::GetBool(ConfigKeys::ElementProgressEnabled);
  std::map<std::string, int> openLevelByFolder;
};

// The save key holds the enum name, as in "Helicopter_ElementProgressCompleted", so renaming an
// element would lose its mark. An absent key reads as 0, not done.
PersistedItem<int> DoneFlag(Element element) { return {EnumName(element) + "_ElementProgressCompleted", 0}; }

int RealLevel() { return LevelHelper::GetRealLevelIndex(LevelHelper::GetLevelIndex()); }

}  // namespace

void ElementProgressHelper::Init() {
  MigrationAdapter::Get().completeElementProgress = [](int element) {
    SetElementProgressCompleted(static_cast<Element>(element), true);
  };
}

std::optional<ElementStretch> ElementProgressHelper::CurrentStretch() {
  if (!RunState<Settings>().isEnabled) return std::nullopt;
  const int level = RealLevel();
  const auto [lower, upper] = FindNearest(LevelAddressableHelper::LevelsData().elementOpenLevels, level);
  if (!upper || !IsElementShowable(upper->element) || GetElementProgressCompleted(upper->element)) return std::nullopt;
  const std::optional<int> openLevel = GetActiveFolderOpenLevel();
  if (!openLevel || level < *openLevel) return std::nullopt;
  // With no unlock below the level, counting starts at the folder's opening level. With unlocks at
  // 10 and 20, level 13 gives 3 of 10 and level 20 gives 10 of 10.
  const int start = lower ? lower->level : *openLevel;
  return ElementStretch{upper->element, level - start, upper->level - start};
}

void ElementProgressHelper::CheckElementsProgress() {
  const int level = RealLevel();
  for (const ElementOpenLevel& unlock : LevelAddressableHelper::LevelsData().elementOpenLevels) {
    if (level >= unlock.level) SetElementProgressCompleted(unlock.element, true);
  }
}

ElementProgressHelper::Nearest ElementProgressHelper::FindNearest(std::vector<ElementOpenLevel> table, int level) {
  // The table is the function's own copy, so sorting leaves the level data alone. Unlocks that
  // share a level keep their table order.
  std::ranges::stable_sort(table, {}, &ElementOpenLevel::level);
  Nearest nearest;
  for (const ElementOpenLevel& unlock : table) {
    if (unlock.level == 0) continue;
    // An equal level counts as upper, so the level that unlocks an element still belongs to the
    // stretch it completes. Past the last unlock, upper stays empty.
    if (unlock.level >= level) return {nearest.lower, unlock};
    nearest.lower = unlock;
  }
  return nearest;
}

bool ElementProgressHelper::IsElementShowable(Element element) {
  return IsEnumMember(element) && std::ranges::count(kNeverShown, element) == 0;
}

std::optional<int> ElementProgressHelper::GetActiveFolderOpenLevel() {
  const auto& byFolder = RunState<Settings>().openLevelByFolder;
  const auto found = byFolder.find(std::to_string(LevelHelper::GetLevelFolderValue()));
  return found == byFolder.end() ? std::nullopt : std::optional(found->second);
}

bool ElementProgressHelper::GetElementProgressCompleted(Element element) {
  return PersistenceManager::Get(DoneFlag(element)) == 1;
}

void ElementProgressHelper::SetElementProgressCompleted(Element element, bool isCompleted) {
  PersistenceManager::Set(DoneFlag(element), isCompleted ? 1 : 0);
}

}  // namespace lark::features
