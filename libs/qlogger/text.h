#pragma once

#include <cstddef>
#include <string>

namespace qlogger {

// Cuts UTF-8 text to at most `maxCharacters` whole characters and answers how many were cut.
inline std::size_t TruncateUtf8(std::string& text, std::size_t maxCharacters) {
  std::size_t count = 0;
  std::size_t end = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (startsCharacter && count++ == maxCharacters) end = i;
  }
  text.resize(end);
  return count > maxCharacters ? count - maxCharacters : 0;
}

}  // namespace qlogger
