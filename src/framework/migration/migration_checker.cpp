/*
 * Runs the steps that bring old saves to the present layout. Init runs the table keyed by save
 * version at once and then stores the new save version; the table keyed by build waits for
 * VersionHelper's event, which supplies the previous run's build. Steps run in table order, and
 * those that touch other modules' records go through the functions in MigrationAdapter.
 */
#include "framework/migration/migration_checker.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/inventory/inventory_data.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/version_helper.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager_old.h"
#include "framework/telemetry/segmentation_helper.h"
#include "framework/time/date_time_utils.h"
#include "platform/preferences.h"

namespace lark::inline framework {
namespace {

using platform::Prefs;

// Must stay above the limits in kBySaveVersion: once Init has stored it, those steps no longer
// run.
constexpr int kSaveVersion = 6;
constexpr int kSpecialOfferSteps = 7;
constexpr int kElementCount = 18;

const PersistedItem<bool> kElementProgressMigrated{"IsMigrateIntroPopupShowToElementProgress", false};

struct OldItem {
  const char* key;
  InventoryItemType item;
};

constexpr OldItem kOldCounts[] = {
    {"CoinAmount", InventoryItemType::Currency1},
    {"NoAds", InventoryItemType::NoAds},
    {"RemoveVehicleBoosterCount", InventoryItemType::Booster1},
    {"GiveHintBoosterCount", InventoryItemType::Booster2},
    {"WheelSpinTicketCount", InventoryItemType::WheelSpinTicket},
    {"X2MultiplierRemainingTime", InventoryItemType::X2Multiplier},
    {"RemoveVehicleBoosterTimedCount", InventoryItemType::Booster1Timed},
    {"GiveHintBoosterTimedCount", InventoryItemType::Booster2Timed},
    {"SkipAdAmount", InventoryItemType::SkipAdTicket},
};

// These three items are also in kOldCounts; their amount and their end time are moved separately.
constexpr OldItem kOldEndTimes[] = {
    {"X2MultiplierEndTime", InventoryItemType::X2Multiplier},
    {"RemoveVehicleBoosterTimedEndTime", InventoryItemType::Booster1Timed},
    {"GiveHintBoosterTimedEndTime", InventoryItemType::Booster2Timed},
};

MigrationAdapter& Adapter() { return MigrationAdapter::Get(); }

// The old key goes as it is read. A repeated MoveInventory then finds no key and cannot overwrite
// newer counts with old ones.
int TakeInt(const char* key) {
  const int value = Prefs().GetInt(key);
  Prefs().DeleteKey(key);
  return value;
}

std::string TakeString(const char* key, const char* fallback = "") {
  std::string value = Prefs().GetString(key, fallback);
  Prefs().DeleteKey(key);
  return value;
}

// It only ever sets flags: a wipe makes it run again, after offers may have been bought.
void MarkOldSpecialOffers() {
  // A saved 9 is cut to 7 and marks steps 0 to 6; a saved 0 marks none.
  const int bought = std::min(PersistenceManagerOld::GetCurrentSpecialOffer(), kSpecialOfferSteps);
  for (int step = 0; step < bought; ++step) Call(Adapter().setSpecialOfferStep, step);
}

void MarkOldPayer() {
  // A player who is not in the list keeps the flag as it was, since nothing here clears it.
  const Json payers = Assets::ReadJson("data/OldPayerUsers.json").at("userIds");
  if (std::find(payers.begin(), payers.end(), KivoIdHelper::GetID()) != payers.end()) {
    PersistenceManagerOld::SetIsOldPayerUser(true);
  }
}

void CompleteSeenElements() {
  // The step is listed for every start, so this flag, not the build number, limits it to one pass.
  // It is set before the loop, so a pass that fails midway is not repeated.
  if (PersistenceManager::Get(kElementProgressMigrated)) return;
  PersistenceManager::Set(kElementProgressMigrated, true);
  for (int element = 0; element < kElementCount; ++element) {
    if (PersistenceManagerOld::GetSeenElementIntro(element)) Call(Adapter().completeElementProgress, element);
  }
}

void MoveInventory() {
  for (const auto& [key, item] : kOldCounts) {
    // Without the check, an absent key would overwrite what the inventory already holds for the
    // item.
    if (Prefs().HasKey(key)) InventoryPersistence::Set(item, TakeInt(key));
  }
  for (const auto& [key, item] : kOldEndTimes) {
    if (Prefs().HasKey(key)) InventoryPersistence::SetEndTime(item, TakeInt(key));
  }
}

void RenameShopAndLevelKeys() {
  // A save too old to have this key has just had its offers marked, and keeps them.
  if (const std::string steps = TakeString("SpecialOfferSteps"); !steps.empty()) {
    Prefs().SetString("BoughtSpecialOffers", steps);
  }
  PersistenceManager::Set(LevelPersistedTypes::LastStartedLevelAttemptNumber, TakeInt("attemptCount"));
  // The fallback leaves an empty JSON object, not an empty text, when there was no old record.
  Prefs().SetString("ltv_iap_usd", TakeString("ltv_iap_all", "{}"));
}

// There are three outcomes. A time found makes the player a Payer from that time, no time leaves
// the segment alone, and damaged records count as a payment made now.
void RecordFirstPayment() {
  std::optional<int> time;
  try {
    if (Adapter().firstPurchaseTime) time = Adapter().firstPurchaseTime();
  } catch (const std::exception& error) {
    Log::Warn("{} - Purchase records couldn't be found. But handled manually from migration helper", error.what());
    time = DateTimeUtils::GetSecondsSinceEpochUTC();
  }
  if (time) {
    SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::IAP, PlayerSegment::Payer, LevelHelper::GetLevelIndex(),
                                               *time);
  }
}

void MarkNoAdsOffer() {
  // Depends on running after MoveInventory, which may only just have brought the NoAds count over
  // from an old save.
  if (InventoryHelper::GetInventoryItem(InventoryItemType::NoAds) > 0) Call(Adapter().setSpecialOfferStep, 0);
}

void EnterThirdTournament() {
  if (LevelHelper::GetLevelIndex() >= 2) Call(Adapter().enterThirdTournament);
}

void RenameLevelRaceKeys() {
  Prefs().SetString("LevelRacePersistedData", TakeString("levelRacePersistedData"));
  Prefs().SetInt("LevelRaceEnterCount", TakeInt("levelRaceEnterCount"));
}

// A step runs for a save of `upTo` or older.
struct Step {
  int upTo;
  void (*run)();
};
// No version number exceeds it, so the test in RunSteps holds for any save.
constexpr int kEveryStart = std::numeric_limits<int>::max();

// A save at version 3 skips the first step and runs the other two.
constexpr Step kBySaveVersion[] = {
    {0, &MarkOldSpecialOffers},
    {4, [] { Call(Adapter().migrateWinStreakStage2); }},
    {4, &MarkOldPayer},
};

// After build 160, the three steps limited to 156 are skipped and the other six run; after 309,
// only the three marked kEveryStart do.
constexpr Step kByBuild[] = {
    {kEveryStart, [] { Call(Adapter().repairLeagueRecord); }},
    {kEveryStart, &CompleteSeenElements},
    {156, &MoveInventory},
    {156, &RenameShopAndLevelKeys},
    {156, &RecordFirstPayment},
    {kEveryStart, &MarkNoAdsOffer},
    {163, &EnterThirdTournament},
    {163, &RenameLevelRaceKeys},
    {308, [] { Call(Adapter().resetEarlyTournaments); }},
};

void RunSteps(std::span<const Step> steps, int version) {
  for (const Step& step : steps) {
    // The limit is inclusive. Each step has its own Guard, so a failure does not keep the later
    // ones from running.
    if (version <= step.upTo) Guard(step.run);
  }
}

void OnVersionCheck(int lastVersion, int /*currentVersion*/) { RunSteps(kByBuild, lastVersion); }

}  // namespace

MigrationAdapter& MigrationAdapter::Get() { return RunState<MigrationAdapter>(); }

void MigrationChecker::Init() {
  RunSteps(kBySaveVersion, PersistenceManagerOld::GetVersion());
  // Has to be in place before VersionHelper::CheckVersion raises the event, or the steps by build
  // would miss it.
  VersionHelper::OnVersionCheck().Subscribe(&OnVersionCheck);
  PersistenceManagerOld::SetVersion(kSaveVersion);
}

}  // namespace lark::inline framework
