#pragma once

#include <string>
#include <string_view>

namespace lark::inline engine {

// Malformed bytes become the replacement character, so text from outside can be passed as it is.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace lark::inline engine
