#pragma once

#include <string>

#include "platform/billing.h"

namespace lark::services {

inline constexpr const char* kUnknownPrice = "---";

// "$4.99" or "4,99 kr.": with the device's decimal mark, and bare for a currency whose sign we do not know.
std::string FormatPrice(const platform::Product& product);

}  // namespace lark::services
