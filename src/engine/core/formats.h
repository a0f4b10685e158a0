#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text forms of plain values, as stored data, configuration and analytics use them. None depends on the locale.
namespace lark::inline engine {

// "True" or "False".
std::string FormatBool(bool value);
// The shortest text that reads back as the same number: "3", "0.1", "1E+20".
std::string FormatNumber(float value);
std::string FormatNumber(double value);
// A fixed count of decimals, halves rounded away from zero as the number is written: (0.25f, 1) is "0.3".
std::string FormatFixed(float value, int decimals);
std::string FormatFixed(double value, int decimals);

// Without the white space at both ends.
std::string_view Trim(std::string_view text);

// These allow white space around the value, and answer none for any other stray character or a value out of range.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace lark::inline engine
