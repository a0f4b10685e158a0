#pragma once

#include <string>
#include <string_view>

namespace lark::platform {

// Percent-encodes all but letters, digits, "-._~" and the characters of `keep`.
std::string PercentEncode(std::string_view text, std::string_view keep = "");

// One segment of an address's path, whatever the text: "." and ".." are encoded too.
std::string PathSegment(std::string_view text);

}  // namespace lark::platform
