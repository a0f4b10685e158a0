#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/date_time.h"
#include "engine/core/enum_names.h"
#include "engine/core/json.h"
#include "engine/core/ordered_map.h"

namespace lark::inline framework {

// One value of an analytics or level event. It remembers its kind, because the kind decides how it is sent: only 64-bit
// integers and doubles reach the analytics SDK as numbers.
class ParameterValue {
 public:
  struct Enumerator {
    int number = 0;
    std::string name;
    bool operator==(const Enumerator&) const = default;
  };

  // No value.
  ParameterValue() = default;
  ParameterValue(std::same_as<bool> auto value) : _value(value) {}
  ParameterValue(int value) : _value(value) {}
  ParameterValue(std::size_t count) : _value(static_cast<int>(count)) {}
  ParameterValue(std::int64_t value) : _value(value) {}
  ParameterValue(float value) : _value(value) {}
  ParameterValue(double value) : _value(value) {}
  ParameterValue(std::string text) : _value(std::move(text)) {}
  ParameterValue(std::string_view text) : _value(std::string(text)) {}
  ParameterValue(const char* text) : _value(std::string(text)) {}
  ParameterValue(TimeSpan span) : _value(span) {}
  template <typename Enum>
    requires std::is_enum_v<Enum>
  ParameterValue(Enum value) : _value(Enumerator{static_cast<int>(value), EnumName(value)}) {}
  template <typename T>
  ParameterValue(const std::optional<T>& value) : ParameterValue(value ? ParameterValue(*value) : ParameterValue()) {}

  bool HasValue() const { return !Is<std::monostate>(); }
  template <typename T>
  bool Is() const {
    return std::holds_alternative<T>(_value);
  }
  // Throws unless the value is of exactly that kind.
  template <typename T>
  T As() const {
    if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(As<Enumerator>().number);
    } else {
      if (!Is<T>()) ThrowWrongKind();
      return std::get<T>(_value);
    }
  }

  // "True", "12", "0.5", "1.02:03:04", an enumerator's name; "" for no value.
  std::string ToString() const;
  // Flags and numbers as such, null for no value, the rest as text.
  Json ToJson() const;
  // A form that FromStored reads back as the same kind and value, for an event that waits on disk.
  Json ToStored() const;
  // Throws at damage.
  static ParameterValue FromStored(const Json& stored);

  bool operator==(const ParameterValue&) const = default;

 private:
  [[noreturn]] void ThrowWrongKind() const;

  std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string, TimeSpan, Enumerator> _value;
};

// Parameters{{"amount", 12}, {"source", "shop"}}; read with parameters.At("amount").As<int>().
using Parameters = OrderedMap<std::string, ParameterValue>;

Json ToJson(const Parameters& parameters);
// As ParameterValue's, in order.
Json ToStored(const Parameters& parameters);
Parameters ParametersFromStored(const Json& stored);

}  // namespace lark::inline framework
