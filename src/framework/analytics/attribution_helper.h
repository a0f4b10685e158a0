#pragma once

#include <optional>
#include <string>

namespace lark::inline framework {

// Stores where the player came from, as the attribution SDK reports it, and has the initializer wait for that. A new
// player is not held up: the wait runs in the background until the fourth level is won. Anyone else waits ten seconds
// at most. After either limit the marker "empty" is stored, so that later launches do not wait at all.
class AttributionHelper {
 public:
  // Start-up hook.
  static void Init();
  // Adds the initializer item, whose mode depends on the progress that the splash may have restored.
  static void OnSplashEnd();

  // Takes the SDK's JSON text.
  static void OnConversionDataSuccess(const std::string& conversionData);
  static void OnConversionDataFail(const std::string& error);

  // True for the marker too.
  static bool IsValueSet();
  static std::string GetConversionData();
  static std::optional<std::string> GetConversionDataCampaign();
  static std::string GetConversionMediaSource();

  static void SetConversionDataCampaign(const std::string& campaign);
  static void SetConversionMediaSource(const std::string& mediaSource);
  static void SetConversionDataToEmpty();
};

}  // namespace lark::inline framework
