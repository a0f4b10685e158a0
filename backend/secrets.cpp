/*
 * Draws random tokens and makes and compares digests of secrets with OpenSSL, throwing when the
 * library fails so that no half-made value is returned.
 */
#include "backend/secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <string_view>

namespace lark::backend {

std::string RandomToken(std::size_t length) {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string token;
  while (token.size() < length) {
    // There are 256 byte values, so each index from 0 to 63 comes from exactly four of them; 62
    // and 63 lie past the alphabet.
    unsigned char byte = 0;
    if (RAND_bytes(&byte, 1) != 1) throw std::runtime_error("The secure random source failed");
    // Drawing again, in place of wrapping around, keeps every character equally likely.
    if (const std::size_t index = byte % 64; index < kAlphabet.size()) token += kAlphabet[index];
  }
  return token;
}

std::string Digest(std::string_view secret) {
  std::string digest(EVP_MAX_MD_SIZE, '\0');
  unsigned int size = 0;
  if (EVP_Digest(secret.data(), secret.size(), reinterpret_cast<unsigned char*>(digest.data()), &size, EVP_sha256(),
                 nullptr) != 1) {
    throw std::runtime_error("The digest failed");
  }
  digest.resize(size);
  return digest;
}

bool SameDigest(std::string_view a, std::string_view b) {
  // The sizes must match first, since the comparison reads a.size() bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace lark::backend
