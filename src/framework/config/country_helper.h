#pragma once

#include <string>

namespace lark::inline framework {

// The player's ISO country code as the backend last told it; empty until then.
class CountryHelper {
 public:
  static std::string GetCountryCode();
  static void SetCountryCode(const std::string& code);
};

}  // namespace lark::inline framework
