#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lark::inline framework {

enum class SDKSettingsKey {
  IAPValidationAppsFlyerKey,
  AppsFlyerSDKKey,
  AppsFlyerAppID,
  AmazonAppID,
  AmazonRewardedAdID,
  AmazonBannerAdID,
  AmazonBigBannerAdID,
  AmazonInterAdID,
  BidFloorLowID,
  BidFloorMediumID,
  BidFloorHighID,
  BannerID,
  InterstitialID,
  RewardedID,
  StoreID,
  PrivacyPolicyURL,
  TermsOfServiceURL,
};

struct SDKKeyData {
  std::string key;
  bool hasAndroidValue = true;
  bool hasIosValue = true;
  std::string androidValue;
  std::string iosValue;
};

// The identifiers that outside services and store pages need, from assets/data/SDKKeyData.json. Values never reach
// the log.
class SDKKeyManager {
 public:
  using Table = std::vector<SDKKeyData>;

  // Start-up hook: logs every value that the table promises and lacks.
  static void CheckForData();

  // Nothing, and an error in the log, when the table has no value for this platform.
  static std::optional<std::string> GetValueForKey(SDKSettingsKey key);

  // Whether the table is complete; logs the first thing that is missing.
  static bool ProcessSDKKeys();
  static bool ProcessSDKKeys(const Table& table);

  // A blank table to fill in.
  static Table GetDefaultSDKKeyDataContainer();
  static void DebugSDKKeys();
};

}  // namespace lark::inline framework
