/*
 * Runs the inventory sync service against a test backend and checks whose progress survives. Tests
 * call StartUp, which awaits the first fetch, begins tracking and lets frames pass; after that, a
 * changed item leads to a push, seen in the server's request log and store. Revisions tie the two
 * sides together: the device keeps one and the backend's snapshot carries its own. Trouble comes
 * as status 500, delayed answers, a killed app or a full disk.
 */
#include <gmock/gmock.h>

#include "framework/backend/inventory_sync_service.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "platform/desktop/desktop_http.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/preferences.h"
#include "support/backend_test.h"
#include "support/level_events.h"

namespace lark {
namespace {

using enum InventoryItemType;
using testing::ElementsAre;
using testing::HasSubstr;

class InventorySync : public test::BackendTest {
 protected:
  // Writes straight into the server's store, so Pushes does not count it as a request.
  void Seed(int revision, const std::string& items) {
    server.WithStore([&](backend::Store& store) { store.SaveSnapshot(KivoIdHelper::GetID(), {items, revision}); });
  }
  backend::Snapshot Saved() {
    backend::Snapshot saved;
    server.WithStore([&](backend::Store& store) { saved = store.FindSnapshot(KivoIdHelper::GetID()).value_or(saved); });
    return saved;
  }
  // The value() call throws when the stored text cannot be read back, so this suits tests that
  // expect a readable snapshot.
  int SavedCoins() { return InventorySerializer::Deserialize(Saved().items).value().coin; }
  std::size_t Pushes() { return server.Requests(Endpoint::SetInventory).size(); }

  void StartUp() {
    // Awaiting the fetch first means its result is applied before tracking begins to watch for
    // changes.
    Await(InventorySyncService::FetchAndApplyAsync());
    InventorySyncService::StartTracking();
    Step(kFramesToRest);
  }
  void SetCoins(int coins) {
    InventoryHelper::SetInventoryItem(Currency1, coins);
    Step(kFramesToRest);
  }

  static constexpr int kFramesToRest = 20;
  const std::string progress = InventorySerializer::Serialize(900, 3, true, 42);
};

// A backend at revision 7 against a device at 0 replaces level 5 and 10 coins with 42 and 900 and
// needs no push, while a device at 7 keeps its values against 7 or 5. An unsynced or unreadable
// snapshot at 3 loses although 3 is above 0: the device pushes its own and ends at 4. In the last
// row the snapshot is accepted, but -30 coins become 0 and level 0 leaves 5 in place.
TEST_F(InventorySync, TheStartUpFetchDecidesWhoseProgressHolds) {
  const struct {
    const char* name;
    int localRevision;
    backend::Snapshot backend;
    int level, coins, revision;
    std::size_t pushes;
  } cases[] = {
      {"no snapshot", 0, {"", 0}, 5, 10, 1, 1},
      {"newer backend", 0, {progress, 7}, 42, 900, 7, 0},
      {"same revision", 7, {progress, 7}, 5, 10, 7, 0},
      {"older backend", 7, {progress, 5}, 5, 10, 7, 0},
      {"not synced", 0, {R"({"coin":1,"level":2})", 3}, 5, 10, 4, 1},
      {"damaged", 0, {"{", 3}, 5, 10, 4, 1},
      {"out of range", 0, {R"({"coin":-30,"level":0,"synced":true})", 3}, 5, 0, 3, 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Relaunch();
    server.ClearRequests();
    LevelHelper::SetLevelIndex(5);
    InventoryHelper::SetInventoryItem(Currency1, 10);
    InventorySerializer::SaveRevision(each.localRevision);
    Seed(each.backend.revision, each.backend.items);
    StartUp();
    EXPECT_EQ(LevelHelper::GetLevelIndex(), each.level);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(Currency1), each.coins);
    EXPECT_EQ(InventorySerializer::GetRevision(), each.revision);
    EXPECT_EQ(Pushes(), each.pushes);
  }
  EXPECT_EQ(InventoryHelper::GetInventoryItem(NoAds), 1) << "once restored, it is never taken away";
}

TEST_F(InventorySync, ChangesDuringAPushFoldIntoOneMoreAndAWinPushes) {
  StartUp();
  server.ClearRequests();
  // No frame passes between these changes and the 6 that follows, so six changes end as two pushes
  // and the last value is the one stored.
  for (int coins = 1; coins <= 5; ++coins) InventoryHelper::SetInventoryItem(Currency1, coins);
  SetCoins(6);
  EXPECT_EQ(Pushes(), 2);
  EXPECT_EQ(SavedCoins(), 6);

  LevelHelper::SetLevelIndex(2);
  test::RaiseLevelEvent(GameEventType::LevelSuccess);
  Step(kFramesToRest);
  EXPECT_EQ(InventorySerializer::Deserialize(Saved().items).value().level, 2);
}

TEST_F(InventorySync, TheDeviceWinsAConflictAndGivesUpAfterThreeRetries) {
  StartUp();
  // The backend moves to 20 without the device knowing. The push still ends with the device's
  // coins, saved as 20 + 1 = 21.
  Seed(20, progress);
  SetCoins(1);
  EXPECT_EQ(Saved().revision, 21);
  EXPECT_EQ(SavedCoins(), 1);

  server.ClearRequests();
  Break(Endpoint::SetInventory, {.status = 500});
  SetCoins(2);
  // One push and three retries make 4. The next change adds a single push, because with the read
  // broken too there is no retry, hence 5.
  EXPECT_EQ(Pushes(), 4);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Push retry limit reached")));

  Break(Endpoint::GetInventory, {.status = 500});
  SetCoins(3);
  EXPECT_EQ(Pushes(), 5);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("re-sync also failed")));
}

TEST_F(InventorySync, AReinstallWhoseFetchFailedNeverOverwritesTheSavedProgress) {
  // One failure leaves the read before the push to find the progress, two the read after its rejection.
  for (const int failures : {1, 2}) {
    // Wiping the preferences also drops the stored revision, which is what a reinstall looks like
    // to the service.
    platform::Prefs().DeleteAll();
    Relaunch();
    Seed(7, progress);
    Break(Endpoint::GetInventory, {.status = 500, .times = failures});
    StartUp();
    SetCoins(1);
    SetCoins(2);
    EXPECT_EQ(Saved().items, progress);

    Relaunch();
    StartUp();
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 42);
  }
}

TEST_F(InventorySync, APushWhoseAnswerWasLostIsNotTakenForUnseenProgress) {
  Break(Endpoint::GetInventory, {.status = 500, .times = 1});
  StartUp();
  auto& delays = StandIn<platform::DesktopHttp>().delays;
  // Set without stepping, so that the delay is in place before frames carry the push out.
  InventoryHelper::SetInventoryItem(Currency1, 1);
  delays["/api/v1/inventory"] = 10;
  Step(3);
  delays.clear();
  StepSeconds(6);
  SetCoins(2);
  EXPECT_EQ(SavedCoins(), 2);
}

TEST_F(InventorySync, AKillBeforeAPushIsAnsweredDoesNotUndoLaterChanges) {
  StartUp();
  auto& delays = StandIn<platform::DesktopHttp>().delays;
  delays["/api/v1/inventory"] = 2;
  SetCoins(1);
  SetCoins(5000);
  // The first push has reached the store but its answer is still held back, so 5000 exists on the
  // device alone when the app is killed.
  ASSERT_EQ(SavedCoins(), 1);
  Kill();
  delays.clear();
  Launch();
  StartUp();
  EXPECT_EQ(InventoryHelper::GetInventoryItem(Currency1), 5000);
  EXPECT_EQ(SavedCoins(), 5000);
}

TEST_F(InventorySync, NothingIsPushedThatTheDiskDoesNotHold) {
  StartUp();
  server.ClearRequests();
  StandIn<platform::DesktopPreferences>().diskFull = true;
  SetCoins(1);
  EXPECT_EQ(Pushes(), 0);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("disk is full")));
  StandIn<platform::DesktopPreferences>().diskFull = false;
  // No new change is made here: the refused save has to be tried again by itself, and the push
  // follows it.
  StepSeconds(2);
  EXPECT_EQ(SavedCoins(), 1);
}

}  // namespace
}  // namespace lark
