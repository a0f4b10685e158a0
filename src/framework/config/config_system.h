#pragma once

#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace lark::inline framework {

// The name of a configuration value, and the type that it is read as.
template <class T>
struct ConfigKey {
  std::string_view name;
};

// Reads the game's tunables. The splash installs one set of texts per app run (see ConfigValueManager); each getter
// converts its text once and keeps the result. Reading before then, or reading a key that the set lacks, throws. A text
// that does not convert is logged and gives way to the packed value; it throws only when there is none.
//
// Pass a constant from config_keys.h, or braces around a name made at run time: GetBool({feature + "_IsEnabled"}).
class ConfigSystem {
 public:
  static int GetInt(ConfigKey<int> key);
  static float GetFloat(ConfigKey<float> key);
  static bool GetBool(ConfigKey<bool> key);
  static const std::string& GetString(ConfigKey<std::string> key);
  static const Json& GetJson(ConfigKey<Json> key);

  // The text as installed, unconverted.
  static std::string GetConfigDataValue(std::string_view key);
};

}  // namespace lark::inline framework
