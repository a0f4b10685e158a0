/*
 * Keeps the player's spending in persistent storage and answers from it. A bought item reaches two
 * listeners: one adds its price to a JSON object of sums keyed by currency, the other appends it
 * to a JSON array of records. Later questions about the first purchase are answered from that
 * array, while ad revenue is a single separate float. Each update reads the stored value, changes
 * it and writes it back whole. RegisterToEvents has to run before purchases can arrive here by
 * event.
 */
#include "services/purchases/ltv_tracker.h"

#include <algorithm>
#include <limits>

#include "engine/core/formats.h"
#include "framework/levels/level_helper.h"
#include "framework/logging/log.h"
#include "framework/migration/migration_checker.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/persistence/stored_json.h"
#include "framework/telemetry/segmentation_helper.h"
#include "framework/time/date_time_utils.h"
#include "services/purchases/iap_helper.h"

namespace lark::services {
namespace {

// Despite its key, it holds a sum for each currency.
const PersistedItem<std::string> kIapLTV{"ltv_iap_usd", "{}"};
const PersistedItem<float> kAdsLTVUSD{"ltv_ads_usd", 0};
const PersistedItem<std::string> kIapRecords{"iap_records", "[]"};
const PersistedItem<int> kFirstPaymentTimeForOldPayers{"first_payment_time_for_old_payers",
                                                       std::numeric_limits<int>::max()};

// 4.99, where the float widened as it is would be written 4.989999771118164.
double AsWritten(float value) { return ParseDouble(FormatNumber(value)).value(); }

// A price that can't be parsed counts as 0, so the purchase is still recorded and adds nothing to
// the sums.
float PriceOf(const IAPTrack& track) { return ParseFloat(track.product.localizedPrice).value_or(0); }

// Takes the smallest timestamp and so doesn't lean on the stored order: records at 500 and 300
// give 300. No records gives nullopt, which callers must tell apart from a real time.
std::optional<int> FindFirstPurchaseTime() {
  const std::vector<PurchaseRecord> records = LTVTracker::GetIAPRecords();
  if (records.empty()) return std::nullopt;
  return static_cast<int>(std::ranges::min(records, {}, &PurchaseRecord::timestamp).timestamp);
}

// The level is the one the player is on at the time of the call, even when the time passed in lies
// in the past, as it does for MigrateSegment.
void MarkPayer(int time) {
  SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::IAP, PlayerSegment::Payer, LevelHelper::GetLevelIndex(),
                                             time);
}

}  // namespace

void LTVTracker::RegisterToEvents() {
  IAPHelper::OnItemBought().Subscribe(&OnIAP);
  IAPHelper::OnItemBought().Subscribe(&RecordIAP);
  // The check comes before the search, so that damaged text is reported as such and not taken for
  // a player without purchases.
  MigrationAdapter::Get().firstPurchaseTime = [] {
    // Damaged records still say that the player has paid, so the migration must hear of them.
    Require(Json::accept(PersistenceManager::Get(kIapRecords)), "The purchase records are damaged");
    return FindFirstPurchaseTime();
  };
}

// A mock purchase adds no revenue. RecordIAP makes no such check, so the same purchase still gets
// a record and can make the player a payer.
void LTVTracker::OnIAP(const IAPTrack& track) {
  if (!track.isMockPurchase) CollectIAPLTV(track.product.isoCurrencyCode, PriceOf(track));
}

void LTVTracker::CollectIAPLTV(const std::string& currencyCode, float revenue) {
  Json sums = ReadStoredJson(kIapLTV);
  // A currency seen for the first time starts from 0. A first purchase of 4.99 USD stores
  // {"USD":4.99}, and a later one in EUR gets its own key and leaves USD as it was. Amounts in
  // different currencies are never added together.
  sums[currencyCode] = AsWritten(sums.value(currencyCode, 0.0f) + revenue);
  PersistenceManager::Set(kIapLTV, sums.dump());
}

float LTVTracker::GetIAPRevenueForCurrency(const std::string& currencyCode) {
  return ReadStoredJson(kIapLTV).value(currencyCode, 0.0f);
}

float LTVTracker::CollectAdLTV(float revenue) {
  const float total = PersistenceManager::Get(kAdsLTVUSD) + revenue;
  PersistenceManager::Set(kAdsLTVUSD, total);
  return total;
}

void LTVTracker::RecordIAP(const IAPTrack& track) {
  // Taken once, so that the record and the payer mark carry the same time.
  const int now = DateTimeUtils::GetSecondsSinceEpochUTC();
  Json records = ReadStoredJson(kIapRecords);
  records.push_back({{"productId", track.product.id},
                     {"currencyCode", track.product.isoCurrencyCode},
                     {"price", AsWritten(PriceOf(track))},
                     {"timestamp", now},
                     {"purchaseSource", track.purchaseSource}});
  PersistenceManager::Set(kIapRecords, records.dump());
  // The size is read after the append, so 1 means that the list was empty before. Later purchases
  // leave the payer's time and level alone.
  if (records.size() == 1) MarkPayer(now);
}

std::vector<PurchaseRecord> LTVTracker::GetIAPRecords() {
  std::vector<PurchaseRecord> records;
  // The copy is deliberate: operator[] on a non-const object adds a null for a missing key, where
  // on a const one it would be undefined. A missing or null text thus reads as "", and a missing
  // price or timestamp as 0.
  for (Json record : ReadStoredJson(kIapRecords)) {
    const auto text = [&](const char* key) { return record[key].is_null() ? "" : record[key].get<std::string>(); };
    records.push_back({text("productId"), text("currencyCode"), record.value("price", 0.0f),
                       record.value("timestamp", std::int64_t{0}), text("purchaseSource")});
  }
  return records;
}

void LTVTracker::MigrateSegment() {
  if (const std::optional<int> time = FindFirstPurchaseTime()) MarkPayer(*time);
}

void LTVTracker::SetFirstPaymentTimeForOldPayers() {
  // The current time stands unless the records yield a better one. An empty list makes value()
  // throw, so it ends in the same handler as unreadable records, and something is stored either
  // way.
  int time = DateTimeUtils::GetSecondsSinceEpochUTC();
  try {
    time = FindFirstPurchaseTime().value();
  } catch (const std::exception& error) {
    Log::Warn("{} - Purchase records couldn't be found. But handled manually from migration helper", error.what());
  }
  PersistenceManager::Set(kFirstPaymentTimeForOldPayers, time);
}

int LTVTracker::GetFirstPurchaseTimestamp() {
  const int notSet = kFirstPaymentTimeForOldPayers.defaultValue;
  // The stored time serves here just to show whether SetFirstPaymentTimeForOldPayers has run. The
  // answer itself is read from the records, so a player without any gets 0 even though a time was
  // stored.
  if (PersistenceManager::Get(kFirstPaymentTimeForOldPayers) == notSet) return notSet;
  try {
    return FindFirstPurchaseTime().value();
  } catch (const std::exception&) {
    Log::Warn("First payment time couldn't be found. Returning 0");
    return 0;
  }
}

}  // namespace lark::services
