/*
 * Turns configuration texts into typed values and keeps them for the run. A typed getter passes
 * its converter to Read, which looks in the cache for that type and on a miss lets
 * ConvertOrFallBack choose between the current text and the packed one. GetPackedInt and
 * GetConfigDataValue go past the cache and the fallback.
 */
#include "framework/config/config_system.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/app_run.h"
#include "engine/core/error.h"
#include "engine/core/formats.h"
#include "engine/core/outside_json.h"
#include "framework/config/config_value_manager.h"
#include "framework/logging/log.h"

namespace lark::inline framework {
namespace {

// One cache exists per value type. A map keeps its elements in place, so the references handed out
// survive later insertions.
template <class T>
struct Cache {
  std::map<std::string, T, std::less<>> values;
};

std::optional<std::string> PackedText(std::string_view key) {
  const std::vector<ConfigParameter> packed = ConfigValueManager::GetBuildInConfig();
  const auto found = std::ranges::find(packed, key, &ConfigParameter::key);
  // The value is copied out because the list is a local.
  return found == packed.end() ? std::nullopt : std::optional(found->value);
}

// For the keys that are not numbers.
struct Unbounded {
  // Always true, so a text, flag or JSON that converts is accepted as it is.
  constexpr bool Holds(const auto&) const { return true; }
};

// A slip in one served value must not lock every player out, as it would if each read of it threw.
template <class Convert, class Range>
auto ConvertOrFallBack(std::string_view key, Convert convert, Range range) {
  // Example: with a range of 1 to 9999, a current "0" and a packed "3", the 0 converts but does
  // not hold, a warning is logged and 3 is returned.
  const std::string text = ConfigValueManager::GetValue(key);
  const std::optional<std::string> packed = PackedText(key);
  std::optional<decltype(convert(text))> served;
  try {
    served = convert(text);
  } catch (const std::runtime_error& error) {
    // If the packed text is the same, converting it again would fail the same way, so the error
    // goes on to the caller.
    if (!packed || *packed == text) throw;
    Log::Error(error, "{} Using the packed value.", error.what());
  }
  if (served && range.Holds(*served)) return *served;
  // Unbounded has no min or max to print, so this block must not be compiled for it.
  if constexpr (!std::is_same_v<Range, Unbounded>) {
    if (served) {
      const std::string complaint =
          fmt::format("[Config System] {} \"{}\" lies outside {} to {}.", key, text, range.min, range.max);
      Require(packed && *packed != text, "{}", complaint);
      Log::Warn("{} Using the packed value.", complaint);
    }
  }
  // A packed text is certain here: both ways past a bad value have required one.
  auto value = convert(*packed);
  Require(range.Holds(value), "[Config System] The packed value of {} lies outside its range", key);
  return value;
}

template <class T, class Convert, class Range = Unbounded>
const T& Read(std::string_view name, Convert convert, Range range = {}) {
  auto& cache = RunState<Cache<T>>().values;
  if (const auto found = cache.find(name); found != cache.end()) return found->second;
  // Stored only after a successful conversion, so a read that throws is tried afresh next time.
  return cache.emplace(name, ConvertOrFallBack(name, convert, range)).first->second;
}

[[noreturn]] void FailToParse(std::string_view subject, std::string_view text, std::string_view complaint) {
  throw std::runtime_error(fmt::format("[Config System] {} Failed to parse \"{}\" to {}", subject, text, complaint));
}

std::string WithoutThousandsSeparators(const std::string& text) {
  // Only the whole part loses its commas: "1,234.5" becomes "1234.5". Without a point or exponent
  // the whole text counts.
  const std::size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
  std::string whole = text.substr(0, wholeEnd);
  std::erase(whole, ',');
  return whole + text.substr(wholeEnd);
}

}  // namespace

int ConfigSystem::GetInt(ConfigKey<int> key) {
  return Read<int>(
      key.name,
      [key](const std::string& text) {
        if (const auto value = ParseInt(text)) return *value;
        FailToParse(key.name, text, "int!");
      },
      key.range);
}

float ConfigSystem::GetFloat(ConfigKey<float> key) {
  return Read<float>(
      key.name,
      [key](const std::string& text) {
        if (const auto value = ParseFloat(WithoutThousandsSeparators(text))) return *value;
        FailToParse(key.name, text, "float!");
      },
      key.range);
}

bool ConfigSystem::GetBool(ConfigKey<bool> key) {
  return Read<bool>(key.name, [key](const std::string& text) {
    if (const auto value = ParseBool(text)) return *value;
    FailToParse(fmt::format("{} ", key.name), text, "bool! Expected 'true' or 'false'.");
  });
}

const std::string& ConfigSystem::GetString(ConfigKey<std::string> key) {
  // The conversion cannot fail, so the fallback never applies to a text.
  return Read<std::string>(key.name, [](const std::string& text) { return text; });
}

const Json& ConfigSystem::GetJson(ConfigKey<Json> key) {
  return Read<Json>(key.name, [key](const std::string& text) {
    try {
      return text.empty() ? Json() : ParseOutsideJson(text);
    } catch (const std::exception&) {
      // Rethrown as a runtime_error, the type that the fallback catches.
      FailToParse(key.name, text, "JSON!");
    }
  });
}

// Ignores any served value, and throws if the packed one is absent, unreadable or out of range.
int ConfigSystem::GetPackedInt(ConfigKey<int> key) {
  const std::optional<std::string> text = PackedText(key.name);
  const std::optional<int> value = text ? ParseInt(*text) : std::nullopt;
  Require(value && key.range.Holds(*value), "[Config System] {} has no packed value in its range", key.name);
  return *value;
}

std::string ConfigSystem::GetConfigDataValue(std::string_view key) { return ConfigValueManager::GetValue(key); }

}  // namespace lark::inline framework
