/*
 * Turns a caught exception into plain strings, and renders exceptions and parameter lists as text.
 */
#include "qlogger/log_entry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace qlogger {

ExceptionInfo ExceptionInfo::From(const std::exception& exception) {
  const char* mangled = typeid(exception).name();
  // __cxa_demangle allocates its result with malloc, so free must release it. It gives null on
  // failure, and then the mangled name is used.
  const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                             &std::free);
  return {readable ? readable.get() : mangled, exception.what(), ""};
}

std::string ExceptionInfo::ToString() const {
  return type + ": " + message + (stackTrace.empty() ? "" : "\n" + stackTrace);
}

std::string FormatParameters(const LogParameters& parameters) {
  std::string text;
  for (const auto& [key, value] : parameters) {
    if (!text.empty()) text += ", ";
    text += key + "=" + value.value_or("null");
  }
  return text;
}

}  // namespace qlogger
