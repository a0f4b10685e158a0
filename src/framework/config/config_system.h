#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/json.h"

namespace lark::inline framework {

// The values that a served number may take, both ends included.
template <class T>
struct ConfigRange {
  T min;
  T max;

  constexpr bool Holds(T value) const { return min <= value && value <= max; }
};

// The name of a configuration value, and the type that it is read as.
template <class T>
struct ConfigKey {
  std::string_view name;
};

// A number comes with the range that the game can live with: a served value outside it is a slip that would otherwise
// lock players out (a streak of two billion wins to gather, a first menu that never comes).
template <class T>
  requires std::is_same_v<T, int> || std::is_same_v<T, float>
struct ConfigKey<T> {
  constexpr ConfigKey(std::string_view name, ConfigRange<T> range) : name(name), range(range) {}

  std::string_view name;
  ConfigRange<T> range;
};

// Reads the game's tunables. The splash installs one set of texts per app run (see ConfigValueManager); each getter
// converts its text once and keeps the result. Reading before then, or reading a key that the set lacks, throws. A text
// that does not convert is logged and gives way to the packed value; it throws only when there is none. So does a
// number outside its key's range, with a warning; a packed number outside its own range throws.
//
// Pass a constant from config_keys.h, or braces around a name made at run time: GetBool({feature + "_IsEnabled"}),
// GetInt({feature + "_OpenLevel", ConfigKeys::kLevels}).
class ConfigSystem {
 public:
  static int GetInt(ConfigKey<int> key);
  static float GetFloat(ConfigKey<float> key);
  static bool GetBool(ConfigKey<bool> key);
  static const std::string& GetString(ConfigKey<std::string> key);
  static const Json& GetJson(ConfigKey<Json> key);
  // The value that the game packs, whatever was served.
  static int GetPackedInt(ConfigKey<int> key);

  // The text as installed, unconverted.
  static std::string GetConfigDataValue(std::string_view key);
};

}  // namespace lark::inline framework
