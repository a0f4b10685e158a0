#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lark::backend {

// Letters and digits from the system's secure random source, for passwords, sessions and one-time addresses.
std::string RandomToken(std::size_t length);

// What is kept of a secret that is checked later, in place of the secret itself.
std::string Digest(std::string_view secret);
// Takes as long whichever byte differs, so that the time of a refusal tells nothing of the digest.
bool SameDigest(std::string_view a, std::string_view b);

}  // namespace lark::backend
