/*
 * Converts between UTF-8 bytes and code points, a sequence at a time, with decoding and encoding
 * both taking sequence lengths from one table of lowest codes.
 */
#include "engine/text/utf8.h"

#include <array>
#include <bit>

namespace lark::inline engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// The lowest code that needs a sequence of this many bytes.
constexpr std::array<char32_t, 5> kLowestCode{0, 0, 0x80, 0x800, 0x10000};

char32_t TakeCode(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kReplacement;

  char32_t code = lead & (0x7Fu >> length);
  for (int i = 1; i < length; ++i) {
    // The byte that does not fit is left in place to start the next sequence, so E2 41 gives one
    // replacement and then an A.
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
  // Catches overlong forms too: C0 80 carries the code 0, but two bytes must carry at least 0x80.
  return code < kLowestCode[length] || code > 0x10FFFF || isSurrogate ? kReplacement : code;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string codes;
  while (!text.empty()) codes += TakeCode(text);
  return codes;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string bytes;
  for (const char32_t code : text) {
    int length = 4;
    while (length > 1 && code < kLowestCode[length]) --length;
    // The low byte gets as many leading ones as the sequence has bytes, and the cast drops the
    // rest: for 3, 0x1FE0 becomes E0.
    const unsigned marker = length == 1 ? 0 : 0xFF00u >> length;
    bytes += static_cast<char>(marker | code >> 6 * (length - 1));
    for (int i = length - 2; i >= 0; --i) bytes += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
  }
  return bytes;
}

}  // namespace lark::inline engine
