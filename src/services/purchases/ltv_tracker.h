// What the player has brought in: store revenue by currency, ad revenue in US dollars, and a record of every purchase.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lark::services {

struct IAPTrack;

struct PurchaseRecord {
  std::string productId;
  std::string currencyCode;
  float price = 0;
  std::int64_t timestamp = 0;  // Unix seconds
  std::string purchaseSource;
};

class LTVTracker {
 public:
  // Start-up hook: OnIAP and RecordIAP then hear of every purchase.
  static void RegisterToEvents();

  static void OnIAP(const IAPTrack& track);
  static void CollectIAPLTV(const std::string& currencyCode, float revenue);
  static float GetIAPRevenueForCurrency(const std::string& currencyCode);
  // Answers the new total.
  static float CollectAdLTV(float revenue);

  // The first record makes the player a payer.
  static void RecordIAP(const IAPTrack& track);
  // Oldest first. Throws when the stored text is damaged.
  static std::vector<PurchaseRecord> GetIAPRecords();

  // For players who paid before there were segments.
  static void MigrateSegment();
  static void SetFirstPaymentTimeForOldPayers();
  // The largest int until SetFirstPaymentTimeForOldPayers has run.
  static int GetFirstPurchaseTimestamp();
};

}  // namespace lark::services
