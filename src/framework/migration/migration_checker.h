// Carries the saves of older builds forward: first by the legacy save version, before the splash, then by the build
// number of the previous run, from the initializer. A new install runs every step once and finds nothing to move. A
// step that fails is logged and skipped.
#pragma once

#include <functional>
#include <optional>

namespace lark::inline framework {

// The steps that touch the records of higher layers. Each module fills its own from its start-up hook; one left empty
// is skipped. The first two can run before there is a configuration.
struct MigrationAdapter {
  // Shop: marks one step of the special offers as bought.
  std::function<void(int step)> setSpecialOfferStep;
  // Win-streak event: derives the record's state from its older fields.
  std::function<void()> migrateWinStreakStage2;
  // League, at every start: gives the record the partial progress, avatars, bot frames and bot icons that it lacks.
  std::function<void()> repairLeagueRecord;
  // Element progress: marks the element with this number as complete.
  std::function<void(int element)> completeElementProgress;
  // Purchases: the time of the earliest recorded purchase, if any. Throws when the records are damaged.
  std::function<std::optional<int>()> firstPurchaseTime;
  // League, for a save of build 163 or older past level 1: the first two tournaments count as completed, and the
  // running week becomes the third.
  std::function<void()> enterThirdTournament;
  // League, for a save of build 308 or older: resets the tournaments unless the player is in the third.
  std::function<void()> resetEarlyTournaments;

  static MigrationAdapter& Get();
};

class MigrationChecker {
 public:
  // Start-up hook. It comes last, after the modules have filled the adapter.
  static void Init();
};

}  // namespace lark::inline framework
