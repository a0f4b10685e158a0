/*
 * Gives parameter values and sets of them three forms through std::visit: plain text, JSON for
 * reading, and a tagged JSON array that can be read back. TextForm supplies the text, and ToJson
 * falls back on it for the kinds that JSON has no number or flag for. ToStored writes the kind's
 * index in front of the value, and FromStored uses that index to rebuild the same alternative. The
 * functions for whole sets apply these to each entry.
 */
#include "framework/analytics/parameters.h"

#include <stdexcept>
#include <utility>

#include "engine/core/formats.h"
#include "engine/core/json.h"

namespace lark::inline framework {
namespace {

struct TextForm {
  std::string operator()(std::monostate) const { return ""; }
  std::string operator()(bool value) const { return FormatBool(value); }
  std::string operator()(int value) const { return std::to_string(value); }
  std::string operator()(std::int64_t value) const { return std::to_string(value); }
  std::string operator()(float value) const { return FormatNumber(value); }
  std::string operator()(double value) const { return FormatNumber(value); }
  std::string operator()(const std::string& text) const { return text; }
  std::string operator()(TimeSpan span) const { return span.ToString(); }
  std::string operator()(const ParameterValue::Enumerator& value) const { return value.name; }
};

// Turns a run-time index into a compile-time one by trying the alternatives from 0 up. For [2, 12]
// it passes monostate (0) and bool (1), stops at int (2) and reads 12 from place 1. An index past
// the last alternative ends in the throw.
template <class Variant, std::size_t Kind = 0>
Variant ReadStoredKind(std::size_t kind, const Json& stored) {
  if constexpr (Kind == std::variant_size_v<Variant>) {
    throw std::invalid_argument("A stored parameter value is of no known kind: " + stored.dump());
  } else {
    using T = std::variant_alternative_t<Kind, Variant>;
    if (kind != Kind) return ReadStoredKind<Variant, Kind + 1>(kind, stored);
    if constexpr (std::is_same_v<T, std::monostate>) {
      return Variant(std::in_place_index<Kind>);
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
      return Variant(std::in_place_index<Kind>, TimeSpan{stored.at(1).get<std::int64_t>()});
    } else if constexpr (std::is_same_v<T, ParameterValue::Enumerator>) {
      return Variant(std::in_place_index<Kind>, T{stored.at(1).get<int>(), stored.at(2).get<std::string>()});
    } else {
      return Variant(std::in_place_index<Kind>, stored.at(1).get<T>());
    }
  }
}

}  // namespace

std::string ParameterValue::ToString() const { return std::visit(TextForm{}, _value); }

Json ParameterValue::ToJson() const {
  return std::visit(
      []<typename T>(const T& value) -> Json {
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_arithmetic_v<T>) {
          return value;
        } else {
          // An enumerator goes out by name alone, so its number cannot be had back from this form.
          return TextForm{}(value);
        }
      },
      _value);
}

// [kind, value...], where the kind is the value's place among the alternatives.
Json ParameterValue::ToStored() const {
  // The index ends up in saved data, so a new alternative belongs at the end of the variant: one
  // put in the middle would make older entries read as another kind. An int 12 gives [2,12], an
  // enumerator {3, "shop"} gives [8,3,"shop"], and no value gives [0].
  Json stored = Json::array({_value.index()});
  std::visit(
      [&]<typename T>(const T& value) {
        if constexpr (std::is_same_v<T, TimeSpan>) {
          stored.push_back(value.ticks);
        } else if constexpr (std::is_same_v<T, Enumerator>) {
          stored.push_back(value.number);
          stored.push_back(value.name);
        } else if constexpr (!std::is_same_v<T, std::monostate>) {
          stored.push_back(value);
        }
      },
      _value);
  return stored;
}

ParameterValue ParameterValue::FromStored(const Json& stored) {
  ParameterValue value;
  // A missing element or one of the wrong JSON type throws here too, not just an unknown index.
  value._value = ReadStoredKind<decltype(_value)>(stored.at(0).get<std::size_t>(), stored);
  return value;
}

Json ToStored(const Parameters& parameters) {
  Json pairs = Json::array();
  // Pairs in an array keep their order without relying on how a JSON object orders its keys.
  for (const auto& [key, value] : parameters) pairs.push_back({key, value.ToStored()});
  return pairs;
}

Parameters ParametersFromStored(const Json& stored) {
  Parameters parameters;
  for (const Json& pair : stored) parameters.Set(pair.at(0).get<std::string>(), ParameterValue::FromStored(pair.at(1)));
  return parameters;
}

Json ToJson(const Parameters& parameters) {
  Json object = Json::object();
  for (const auto& [key, value] : parameters) object[key] = value.ToJson();
  return object;
}

void ParameterValue::ThrowWrongKind() const {
  throw std::invalid_argument("The parameter value \"" + ToString() + "\" is not of the kind asked for");
}

}  // namespace lark::inline framework
