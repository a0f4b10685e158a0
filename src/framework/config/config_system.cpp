#include "framework/config/config_system.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/app_run.h"
#include "engine/core/formats.h"
#include "engine/core/outside_json.h"
#include "framework/config/config_value_manager.h"
#include "framework/logging/log.h"

namespace lark::inline framework {
namespace {

template <class T>
struct Cache {
  std::map<std::string, T, std::less<>> values;
};

// A slip in one served value must not lock every player out, as it would if each read of it threw.
template <class Convert>
auto ConvertOrFallBack(std::string_view key, Convert convert) {
  const std::string text = ConfigValueManager::GetValue(key);
  try {
    return convert(text);
  } catch (const std::runtime_error& error) {
    const std::vector<ConfigParameter> packed = ConfigValueManager::GetBuildInConfig();
    const auto fallback = std::ranges::find(packed, key, &ConfigParameter::key);
    if (fallback == packed.end() || fallback->value == text) throw;
    Log::Error(error, "{} Using the packed value.", error.what());
    return convert(fallback->value);
  }
}

template <class T, class Convert>
const T& Read(ConfigKey<T> key, Convert convert) {
  auto& cache = RunState<Cache<T>>().values;
  if (const auto found = cache.find(key.name); found != cache.end()) return found->second;
  return cache.emplace(key.name, ConvertOrFallBack(key.name, convert)).first->second;
}

[[noreturn]] void FailToParse(std::string_view subject, std::string_view text, std::string_view complaint) {
  throw std::runtime_error(fmt::format("[Config System] {} Failed to parse \"{}\" to {}", subject, text, complaint));
}

std::string WithoutThousandsSeparators(const std::string& text) {
  const std::size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
  std::string whole = text.substr(0, wholeEnd);
  std::erase(whole, ',');
  return whole + text.substr(wholeEnd);
}

}  // namespace

int ConfigSystem::GetInt(ConfigKey<int> key) {
  return Read(key, [key](const std::string& text) {
    if (const auto value = ParseInt(text)) return *value;
    FailToParse(key.name, text, "int!");
  });
}

float ConfigSystem::GetFloat(ConfigKey<float> key) {
  return Read(key, [key](const std::string& text) {
    if (const auto value = ParseFloat(WithoutThousandsSeparators(text))) return *value;
    FailToParse(key.name, text, "float!");
  });
}

bool ConfigSystem::GetBool(ConfigKey<bool> key) {
  return Read(key, [key](const std::string& text) {
    if (const auto value = ParseBool(text)) return *value;
    FailToParse(fmt::format("{} ", key.name), text, "bool! Expected 'true' or 'false'.");
  });
}

const std::string& ConfigSystem::GetString(ConfigKey<std::string> key) {
  return Read(key, [](const std::string& text) { return text; });
}

const Json& ConfigSystem::GetJson(ConfigKey<Json> key) {
  return Read(key, [key](const std::string& text) {
    try {
      return text.empty() ? Json() : ParseOutsideJson(text);
    } catch (const std::exception&) {
      FailToParse(key.name, text, "JSON!");
    }
  });
}

std::string ConfigSystem::GetConfigDataValue(std::string_view key) { return ConfigValueManager::GetValue(key); }

}  // namespace lark::inline framework
