#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lark::inline engine {

// Two to four dotted numbers, compared field by field. A missing field counts below 0, so 1.2 < 1.2.0.
struct Version {
  std::vector<int> fields;

  static std::optional<Version> Parse(std::string_view text);
  std::string ToString() const;

  auto operator<=>(const Version&) const = default;
};

}  // namespace lark::inline engine
