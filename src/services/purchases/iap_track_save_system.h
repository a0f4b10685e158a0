// The context of each product's latest purchase, kept in IAPData.json so that one completed after the app was closed is
// still put down to where it began. File errors are logged and never stop a purchase. Main thread only, which is where
// the billing service reports.
#pragma once

#include <string>

namespace lark::services {

struct IAPTrack;

struct IAPTrackData {
  std::string productId;
  std::string currentPurchaseUuid;
  std::string purchaseSource;
  std::string additionalParametersJson;
};

class IAPTrackSaveSystem {
 public:
  static void SaveIAPTrack(const std::string& productId, const IAPTrack& track);
  // An empty record when there is none.
  static IAPTrackData GetIAPTrackDataByProductId(const std::string& productId);

  static void SaveToFile();
  static void LoadFromFile();
};

}  // namespace lark::services
