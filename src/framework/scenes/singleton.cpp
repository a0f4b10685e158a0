/*
 * Cuts a type's readable name down to its last part.
 */
#include "framework/scenes/singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace lark::inline framework {

std::string SimpleTypeName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  const std::string name = demangled ? demangled.get() : type.name();
  // Searching back from the first '<' spares scopes in template arguments: "a::Box<b::C>" gives
  // "Box<b::C>".
  const std::size_t scopeEnd = name.rfind(':', name.find('<'));
  return scopeEnd == std::string::npos ? name : name.substr(scopeEnd + 1);
}

}  // namespace lark::inline framework
