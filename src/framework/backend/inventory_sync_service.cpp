/*
 * Keeps a revisioned snapshot of the inventory in step with the backend. The start-up fetch either
 * applies a newer snapshot or keeps the local state, and afterwards tracked items and level
 * successes schedule pushes. A single loop does the pushing, and changes that arrive meanwhile are
 * merged into one further round. The flags in State last for the run, while the revision and the
 * list of unacknowledged snapshots are stored. That list must be on disk before a push leaves,
 * because the next start uses it to recognise its own snapshot.
 */
#include "framework/backend/inventory_sync_service.h"

#include <algorithm>
#include <limits>

#include "engine/core/app_run.h"
#include "engine/core/outside_json.h"
#include "framework/backend/kivo_client.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/logging/log.h"
#include "platform/preferences.h"

namespace lark::inline framework {
namespace {

const PersistedItem<int> kRevision{"inventory_sync_revision", 0};
// The snapshots sent since that revision, a line each. Not being acknowledged does not mean that they did not arrive.
const PersistedItem<std::string> kUnacknowledged{"inventory_sync_unacknowledged", ""};
constexpr std::size_t kMostUnacknowledgedBytes = 8000;
constexpr int kMaxPushRetries = 3;

struct State {
  bool fetched = false;  // the start-up fetch was answered
  bool trackingStarted = false;
  bool suppressTrackerPush = false;
  // Set once a fetch before a push was answered and its revision adopted; later pushes in this run
  // skip that fetch.
  bool revisionVerified = false;
  bool isPushing = false;
  bool pendingPush = false;
  // Once set, the push loop ends without sending, however often a push is scheduled.
  bool pushesStopped = false;
  int pushRetryCount = 0;
};

int Count(InventoryItemType item) { return InventoryHelper::GetInventoryItem(item); }
bool HasNoAds() { return Count(InventoryItemType::NoAds) > 0; }
bool HasLocalProgress() { return LevelHelper::GetLevelIndex() > 1 || HasNoAds(); }

// The added newline ties the match to the end of a noted line, so a text that is merely the start
// of a longer one does not match. Empty items are ruled out first, as a bare newline would match
// any note.
bool WasSentFromHere(const std::string& items) {
  return !items.empty() && PersistenceManager::Get(kUnacknowledged).find(items + '\n') != std::string::npos;
}

// The backend must never hold what the disk does not: a purchase would come back from it, and from the store as well.
Task NoteAndSave(std::string items) {
  std::string sent = PersistenceManager::Get(kUnacknowledged);
  // Drops the oldest line once the list has outgrown the limit, which keeps the stored text
  // bounded.
  if (sent.size() > kMostUnacknowledgedBytes) sent.erase(0, sent.find('\n') + 1);
  if (!WasSentFromHere(items)) PersistenceManager::Set(kUnacknowledged, sent + items + '\n');
  const Answer<> saved;
  platform::Prefs().SaveThen(saved.Resolver());
  co_await saved;
}

// Gives nothing for a snapshot that is empty, unreadable or not marked as synced, so such a one is
// never applied.
std::optional<InventoryItemsData> SyncedSnapshot(const InventoryGetResponse& answer) {
  const auto snapshot = InventorySerializer::Deserialize(answer.items);
  return snapshot && snapshot->synced ? snapshot : std::nullopt;
}

// Negative counts become 0, a level below 1 is ignored, and no-ads can be granted here but not
// taken away. It runs before StartTracking, so these writes do not schedule a push of what was
// just received.
void ApplyData(const InventoryItemsData& data) {
  InventoryHelper::SetInventoryItem(InventoryItemType::Currency1, std::max(data.coin, 0));
  InventoryHelper::SetInventoryItem(InventoryItemType::Life, std::max(data.lifeCount, 0));
  if (data.level >= 1) LevelHelper::SetLevelIndex(data.level);
  if (data.hasNoAds && !HasNoAds()) InventoryHelper::SetInventoryItem(InventoryItemType::NoAds, 1);
}

// Takes over the backend's revision, so that the next push overwrites its snapshot. That must not happen to progress
// which the start-up fetch would have restored: then pushing ends for this run, and the next start applies it.
bool AdoptRevision(const InventoryGetResponse& answer) {
  State& state = RunState<State>();
  // With a failed start-up fetch, local revision 4 and a foreign synced snapshot at 7, pushing
  // stops. Had the fetch been answered, 7 would be stored and the next push would carry 8.
  state.pushesStopped = !state.fetched && answer.revision > InventorySerializer::GetRevision() &&
                        SyncedSnapshot(answer) && !WasSentFromHere(answer.items);
  if (state.pushesStopped) {
    Log::Warn("[InventorySync] Backend revision {} was never fetched; no pushes until the next start", answer.revision);
  } else {
    InventorySerializer::SaveRevision(answer.revision);
  }
  return !state.pushesStopped;
}

// Runs after a rejected push. A failed fetch leaves the matter until the next change; an adopted
// revision asks the loop in PushAsync for another round. With 3 retries, the fourth failure in a
// row resets the count and gives up.
Task Resynchronize(std::string userId, int rejectedRevision) {
  State& state = RunState<State>();
  const auto answer = co_await KivoLiveOpsClient::GetInventoryAsync(userId, 0);
  if (!answer) {
    Log::Error("[InventorySync] Push failed for revision {}, re-sync also failed", rejectedRevision);
  } else if (!AdoptRevision(*answer)) {
    co_return;
  } else if (state.pushRetryCount >= kMaxPushRetries) {
    state.pushRetryCount = 0;
    Log::Error("[InventorySync] Push retry limit reached; giving up until the next change");
  } else {
    // The retry count is raised inside this log call, so the call cannot be dropped without moving
    // the increment.
    Log::Info("[InventorySync] Revision re-synced to {}, retrying push ({}/{})", answer->revision,
              ++state.pushRetryCount, kMaxPushRetries);
    state.pendingPush = true;
  }
}

Task PushOnce() {
  State& state = RunState<State>();
  const std::string userId = KivoIdHelper::GetID();
  // If this fetch fails, the push still goes ahead with the stored revision, and the next push
  // tries to verify again.
  if (!state.revisionVerified) {
    if (const auto answer = co_await KivoLiveOpsClient::GetInventoryAsync(userId, 0)) {
      if (!AdoptRevision(*answer)) co_return;
      state.revisionVerified = true;
      Log::Debug("[InventorySync] Pre-push revision verified: {}", answer->revision);
    }
  }

  // Guards the addition below against signed overflow. The exception ends up in PushAsync, which
  // logs it.
  Require(InventorySerializer::GetRevision() < std::numeric_limits<int>::max(), "The revision cannot be raised");
  const int revision = InventorySerializer::GetRevision() + 1;
  // Read after the fetch above, so changes made during that wait are included. Later ones set
  // pendingPush and go out in the next round.
  const std::string items = InventorySerializer::Serialize(
      Count(InventoryItemType::Currency1), Count(InventoryItemType::Life), HasNoAds(), LevelHelper::GetLevelIndex());
  Log::Debug("[InventorySync] Pushing revision {}", revision);
  co_await NoteAndSave(items);
  if (co_await KivoLiveOpsClient::SetInventoryAsync({items, revision, userId})) {
    InventorySerializer::SaveRevision(revision);
    state.pushRetryCount = 0;
  } else {
    co_await Resynchronize(userId, revision);
  }
}

Task PushAsync() {
  State& state = RunState<State>();
  state.isPushing = true;
  // The flag is cleared before the push starts, so a change during the push sets it again and
  // earns one more round. Clearing it afterwards would lose that change.
  while (std::exchange(state.pendingPush, false) && !state.pushesStopped) {
    try {
      co_await PushOnce();
    } catch (const std::exception& error) {
      Log::Error("[InventorySync] Push error: {}", error.what());
    }
  }
  state.isPushing = false;
}

void OnTrackedItemChanged(int /*count*/) {
  if (!RunState<State>().suppressTrackerPush) InventorySyncService::SchedulePush();
}

void OnLevelSuccess(Parameters&) { InventorySyncService::SchedulePush(); }

}  // namespace

int InventorySerializer::GetRevision() { return PersistenceManager::Get(kRevision); }

void InventorySerializer::SaveRevision(int revision) {
  // The notes belong to the old revision and lose their meaning when it moves. If it stays the
  // same they are kept, since a push without an answer may still have arrived.
  if (revision != GetRevision()) platform::Prefs().DeleteKey(kUnacknowledged.key);
  PersistenceManager::Set(kRevision, revision);
  platform::Prefs().Save();
}

std::string InventorySerializer::Serialize(int coin, int life, bool hasNoAds, int level) {
  return Json(InventoryItemsData{.coin = coin, .lifeCount = life, .hasNoAds = hasNoAds, .level = level, .synced = true})
      .dump();
}

std::optional<InventoryItemsData> InventorySerializer::Deserialize(const std::string& items) {
  if (items.empty()) return std::nullopt;
  try {
    return ParseOutsideJson(items).get<InventoryItemsData>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Task InventorySyncService::FetchAndApplyAsync() {
  const int local = InventorySerializer::GetRevision();
  const auto answer = co_await KivoLiveOpsClient::GetInventoryAsync(KivoIdHelper::GetID(), local);
  if (!answer) {
    Log::Debug("[InventorySync] Fetch failed, using local data.");
    co_return;
  }
  RunState<State>().fetched = true;

  const auto snapshot = SyncedSnapshot(*answer);
  // The last run may have ended before it heard that its push had arrived, and after further changes.
  const bool isOwnPush = answer->revision > local && WasSentFromHere(answer->items);
  const bool backendIsNewer = snapshot && answer->revision > local && !isOwnPush;
  if (backendIsNewer) {
    ApplyData(*snapshot);
    Log::Debug("[InventorySync] Backend revision {} > local {}; applied backend data", answer->revision, local);
  } else if (local != 0) {
    Log::Debug("[InventorySync] Local already up to date");
  } else if (!snapshot && HasLocalProgress()) {
    Log::Debug("[InventorySync] Migrating existing user; seeding backend with local progress");
  } else {
    Log::Debug("[InventorySync] Fresh user; seeding backend with local state");
  }
  // The larger one is kept, so a backend that is behind does not lower the local revision: local 6
  // and backend 5 give 6.
  InventorySerializer::SaveRevision(std::max(local, answer->revision));
  Log::Info("[InventorySync] Fetched revision {} (local was {})", answer->revision, local);
  if (isOwnPush || (!backendIsNewer && local == 0)) SchedulePush();
}

void InventorySyncService::StartTracking() {
  State& state = RunState<State>();
  // A second call returns here, so the trackers and the event handler are registered once per run.
  if (std::exchange(state.trackingStarted, true)) return;
  // Registering a tracker calls it.
  state.suppressTrackerPush = true;
  for (const auto item : {InventoryItemType::Currency1, InventoryItemType::Life, InventoryItemType::NoAds}) {
    InventoryHelper::RegisterTracker(Owner::App(), item, &OnTrackedItemChanged);
  }
  state.suppressTrackerPush = false;
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelSuccess, {.distribute = &OnLevelSuccess});
}

void InventorySyncService::SchedulePush() {
  State& state = RunState<State>();
  state.pendingPush = true;
  if (!state.isPushing) Routines::Start(Owner::App(), PushAsync());
}

}  // namespace lark::inline framework
