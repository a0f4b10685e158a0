/*
 * Escapes text byte by byte for use in addresses, with dot segments treated apart.
 */
#include "platform/url.h"

#include <fmt/format.h>

namespace lark::platform {

std::string PercentEncode(std::string_view text, std::string_view keep) {
  constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
  std::string encoded;
  for (const char c : text) {
    if (kUnreserved.find(c) != kUnreserved.npos || keep.find(c) != keep.npos) {
      encoded += c;
    } else {
      // The cast keeps bytes above 127 to two digits: "é" in UTF-8 becomes "%C3%A9".
      encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return encoded;
}

std::string PathSegment(std::string_view text) {
  // Dots are unreserved, so PercentEncode would leave these segments for a path resolver to act
  // on.
  if (text == ".") return "%2E";
  if (text == "..") return "%2E%2E";
  return PercentEncode(text);
}

}  // namespace lark::platform
