#include "framework/analytics/parameters.h"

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
          return TextForm{}(value);
        }
      },
      _value);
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
