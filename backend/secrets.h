#pragma once

#include <cstddef>
#include <string>

namespace lark::backend {

// Letters and digits from the system's secure random source, for passwords, sessions and one-time addresses.
std::string RandomToken(std::size_t length);

}  // namespace lark::backend
