#include "backend/secrets.h"

#include <openssl/rand.h>

#include <stdexcept>
#include <string_view>

namespace lark::backend {

std::string RandomToken(std::size_t length) {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string token;
  while (token.size() < length) {
    unsigned char byte = 0;
    if (RAND_bytes(&byte, 1) != 1) throw std::runtime_error("The secure random source failed");
    // Drawing again, in place of wrapping around, keeps every character equally likely.
    if (const std::size_t index = byte % 64; index < kAlphabet.size()) token += kAlphabet[index];
  }
  return token;
}

}  // namespace lark::backend
