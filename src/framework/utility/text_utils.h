#pragma once

#include <string>
#include <string_view>

#include "framework/analytics/parameters.h"

namespace lark::inline framework {

// "PreBooster1Timed" becomes "pre_booster_1_timed".
std::string ToUnderscoreCase(std::string_view text);

// True only for a well-formed object or array.
bool IsValidJson(std::string_view text);

std::string DictionaryToJson(const Parameters& dictionary, bool prettyPrint = false);
std::string DictionaryToString(const Parameters& dictionary, std::string_view separator = ", ",
                               std::string_view keyValueSeparator = ": ");

}  // namespace lark::inline framework
