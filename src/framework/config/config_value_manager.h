#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lark::inline framework {

struct ConfigParameter {
  std::string key;
  std::string value;
};

// Holds the configuration set of this app run, as texts. RemoteConfigManager installs it during the splash; the game
// reads it through ConfigSystem.
class ConfigValueManager {
 public:
  // Installs the given list, or the fallback set when there is none. A list replaces everything: packed values are not
  // merged in. A list that names a key twice is logged and the fallback set is installed instead.
  static void Initialize(const std::optional<std::vector<ConfigParameter>>& parameters = std::nullopt);
  static bool IsInitialized();
  // Replaces the installed set. Throws, and changes nothing, when a key comes twice.
  static void SetParameters(const std::vector<ConfigParameter>& parameters);

  static std::string GetValue(std::string_view key);

  // The fallback set: the one kept in the preferences when there is a usable one, else the packed one.
  static std::vector<ConfigParameter> GetPersistence();
  static std::vector<ConfigParameter> GetBuildInConfig();

  // The installed set as one JSON object.
  static std::string GetValuesJson();
  // The remote answer's summary and the installed set, for error reports. Safe to call at any time.
  static std::string GetDebugConfigs();
  static void DebugConfigs();
};

}  // namespace lark::inline framework
