/*
 * Plays the start after an older build by raising the version event by hand, with a chosen last
 * build and 400 as the current one. StartUp fills the adapter with recorders, so the steps asked
 * of the higher layers come back as a list in call order, while the framework's own steps are
 * checked through preferences and inventory. Preferences outlast the relaunch in StartUp, so a
 * second call in the same test sees what the first one left.
 */
#include "framework/migration/migration_checker.h"

#include <gmock/gmock.h>

#include "framework/inventory/inventory_data.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/version_helper.h"
#include "framework/persistence/persistence_manager_old.h"
#include "framework/telemetry/segmentation_helper.h"
#include "platform/preferences.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using enum InventoryItemType;
using platform::Prefs;
using testing::ElementsAre;

class Migration : public test::PlatformTest {
 protected:
  // One start after a run of `lastBuild`; answers the steps that the higher layers were asked for.
  std::vector<std::string> StartUp(int lastBuild, const std::function<void(MigrationAdapter&)>& adjust = {}) {
    Relaunch();
    std::vector<std::string> steps;
    // Assigning a whole adapter also drops the overrides of an earlier call; firstPurchaseTime has
    // its default unless adjust sets it.
    MigrationAdapter::Get() = {
        .setSpecialOfferStep = [&](int step) { steps.push_back(fmt::format("offer {}", step)); },
        .migrateWinStreakStage2 = [&] { steps.push_back("streak"); },
        .repairLeagueRecord = [&] { steps.push_back("repair"); },
        .completeElementProgress = [&](int element) { steps.push_back(fmt::format("element {}", element)); },
        .enterThirdTournament = [&] { steps.push_back("third"); },
        .resetEarlyTournaments = [&] { steps.push_back("reset"); },
    };
    // Runs after the recorders are in place, so that a test can replace one of them.
    Call(adjust, MigrationAdapter::Get());
    MigrationChecker::Init();
    // The checker learns the last build from this event, so Init has to come first.
    VersionHelper::OnVersionCheck().Raise(lastBuild, 400);
    return steps;
  }
};

TEST_F(Migration, EachStepRunsForItsBuildsOnly) {
  EXPECT_THAT(StartUp(-1), ElementsAre("streak", "repair", "reset"));
  EXPECT_EQ(Prefs().GetInt("Last_Version"), 6);
  // The third tournament needs progress as well as an old build: the starts from 156 and 100 in
  // the other tests set no level and are not asked for it.
  LevelHelper::SetLevelIndex(2);
  EXPECT_THAT(StartUp(163), ElementsAre("repair", "third", "reset"));
  // 163 is the last build that enters the third tournament; 164 no longer does.
  EXPECT_THAT(StartUp(164), ElementsAre("repair", "reset"));
  EXPECT_THAT(StartUp(308), ElementsAre("repair", "reset"));
  // The reset still ran for 308 but not for the current build, while the repair is in all five
  // lists.
  EXPECT_THAT(StartUp(VersionHelper::Version()), ElementsAre("repair"));
}

TEST_F(Migration, AnOldSaveKeepsWhatItOwned) {
  const std::pair<const char*, int> numbers[] = {{"CoinAmount", 500},
                                                 {"NoAds", 1},
                                                 {"GiveHintBoosterTimedCount", 60},
                                                 {"RemoveVehicleBoosterTimedEndTime", 12345},
                                                 {"currentSpecialOffer", 2},
                                                 {"seenElementNo_17", 1},
                                                 {"attemptCount", 4}};
  for (const auto& [key, value] : numbers) Prefs().SetInt(key, value);
  Prefs().SetString("levelRacePersistedData", "race");
  Prefs().SetString("BoughtSpecialOffers", "[true]");

  // The two leading offer steps belong to the old save and are not repeated by the second start,
  // unlike the offer 0 that follows the repair. Element 17 comes from the number at the end of its
  // key.
  EXPECT_THAT(StartUp(156, [](auto& adapter) { adapter.firstPurchaseTime = [] { return 777; }; }),
              ElementsAre("offer 0", "offer 1", "streak", "repair", "element 17", "offer 0", "reset"));
  EXPECT_EQ(InventoryPersistence::Get(Currency1), 500);
  // With the old key gone, a later start has no coins to carry over a second time.
  EXPECT_FALSE(Prefs().HasKey("CoinAmount"));
  EXPECT_EQ(InventoryPersistence::Get(Booster2Timed), 60) << "hint time stays the hint's";
  EXPECT_EQ(InventoryPersistence::GetEndTime(Booster1Timed), 12345);
  EXPECT_EQ(Prefs().GetInt("LastStartedLevelAttemptNumber"), 4);
  // The old and the new key differ only in the case of their first letter.
  EXPECT_EQ(Prefs().GetString("LevelRacePersistedData"), "race");
  EXPECT_EQ(Prefs().GetString("BoughtSpecialOffers"), "[true]");
  EXPECT_EQ(SegmentationHelper::GetPlayerSegment(SegmentGroup::IAP).startTime, 777);

  EXPECT_THAT(StartUp(400), ElementsAre("repair", "offer 0"));
}

TEST_F(Migration, ADamagedRecordCostsOnlyItsOwnStep) {
  Prefs().SetInt("CoinAmount", 500);
  const auto steps = StartUp(100, [](MigrationAdapter& adapter) {
    // This override throws without recording, so the list lacks the repair; the reset after it
    // shows that the run went on.
    adapter.repairLeagueRecord = [] { Fail("damaged"); };
    // The body returns nothing, so the return type must be spelled out for the lambda to fit a
    // function that gives an int.
    adapter.firstPurchaseTime = []() -> int { Fail("damaged"); };
  });
  EXPECT_THAT(steps, ElementsAre("streak", "reset"));
  EXPECT_EQ(TakeErrors().size(), 1);
  EXPECT_EQ(InventoryPersistence::Get(Currency1), 500);
  EXPECT_EQ(SegmentationHelper::IAPSegment(), PlayerSegment::Payer);
}

TEST_F(Migration, DamagedSkinRecordsReadAsTheStarterSkins) {
  Prefs().SetString("equippedSkin_Trail", "{");
  // This is valid JSON of the wrong shape, whereas the record above is cut off.
  Prefs().SetString("unlockedSkinData", "[]");
  // The listener reads the skin again from inside the event. A repair that raised the event before
  // storing the new record would meet the damage again and recurse without end.
  PersistenceManagerOld::OnSkinEquip().Subscribe(Owner::App(), &PersistenceManagerOld::GetEquippedSkin);
  EXPECT_EQ(PersistenceManagerOld::GetEquippedSkin(SkinType::Trail), EquippedSkin{});
  EXPECT_EQ(PersistenceManagerOld::GetUnlockedSkinData().size(), 3);
}

}  // namespace
}  // namespace lark
