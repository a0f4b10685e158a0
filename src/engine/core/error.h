// Programming and data errors throw. The frame loop runs every callback under Guard, so an error ends that one
// callback, is reported, and the game goes on.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace lark::inline engine {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
  throw Error(fmt::format(format, std::forward<Args>(args)...));
}

template <class Condition, class... Args>
void Require(const Condition& condition, fmt::format_string<Args...> format, Args&&... args) {
  if (!condition) Fail(format, std::forward<Args>(args)...);
}

// Where the current app run's caught errors go. Until one is set they are printed to standard error.
void SetErrorSink(std::function<void(const std::exception&)> sink);
void ReportError(const std::exception_ptr& error) noexcept;

// Runs the callback and reports what it throws. Answers whether it ran to its end.
template <class F>
bool Guard(F&& callback) noexcept {
  try {
    std::forward<F>(callback)();
    return true;
  } catch (...) {
    ReportError(std::current_exception());
    return false;
  }
}

}  // namespace lark::inline engine
