#include "engine/core/formats.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lark::inline engine {
namespace {

template <typename Number>
std::optional<Number> Parse(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return {};
  return value;
}

std::string Shortest(auto value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::string text = fmt::format("{}", value);
  std::ranges::replace(text, 'e', 'E');
  return text;
}

// Reads back the digits that the type can hold, which drops the noise of its binary form: 0.35f is 0.3499999940...
double Significant(double value, int digits) {
  return ParseDouble(fmt::format("{:.{}g}", value, digits)).value_or(value);
}

}  // namespace

std::string FormatBool(bool value) { return value ? "True" : "False"; }
std::string FormatNumber(float value) { return Shortest(value); }
std::string FormatNumber(double value) { return Shortest(value); }

std::string FormatFixed(float value, int decimals) { return FormatFixed(Significant(value, 7), decimals); }

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return Shortest(value);
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(Significant(value * scale, 15)) / scale;
  return fmt::format("{:.{}f}", rounded == 0 ? 0.0 : rounded, decimals);  // Never "-0.0".
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return "";
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return Parse<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  const auto is = [trimmed = Trim(text)](std::string_view word) {
    return std::ranges::equal(trimmed, word, [](unsigned char a, char b) { return std::tolower(a) == b; });
  };
  if (is("true")) return true;
  if (is("false")) return false;
  return {};
}

}  // namespace lark::inline engine
