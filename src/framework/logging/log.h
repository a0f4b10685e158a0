#pragma once

#include <fmt/core.h>

#include <exception>
#include <string_view>
#include <type_traits>

#include "qlogger/caller.h"

namespace lark::inline framework {

// A format text, checked at compile time against its arguments, and the place where it was written.
template <typename... Args>
struct LogFormat {
  template <typename Text>
    requires std::is_convertible_v<const Text&, std::string_view>
  consteval LogFormat(const Text& text, qlogger::Caller caller = qlogger::Caller::Here())
      : text(text), caller(caller) {}

  fmt::format_string<Args...> text;
  qlogger::Caller caller;
};

// How game code logs, from any thread:
//
//   Log::Info("Loaded level {}", index);
//   Log::Warn("{}", textMadeAtRunTime);
//   Log::Error(error, "Sync failed: {}", error.what());  // with an exception, it is also a crash report
//
// A test fails on an Error that it did not expect. For a context label or key-value details use qlogger::Logger.
class Log {
 public:
  template <typename... Args>
  using Format = LogFormat<std::type_identity_t<const Args&>...>;

  template <typename... Args>
  static void Debug(Format<Args...> format, const Args&... args) {
    Write(Level::Debug, nullptr, format.caller, format.text, fmt::make_format_args(args...));
  }
  template <typename... Args>
  static void Info(Format<Args...> format, const Args&... args) {
    Write(Level::Info, nullptr, format.caller, format.text, fmt::make_format_args(args...));
  }
  template <typename... Args>
  static void Warn(Format<Args...> format, const Args&... args) {
    Write(Level::Warning, nullptr, format.caller, format.text, fmt::make_format_args(args...));
  }
  template <typename... Args>
  static void Warn(const std::exception& exception, Format<Args...> format, const Args&... args) {
    Write(Level::Warning, &exception, format.caller, format.text, fmt::make_format_args(args...));
  }
  template <typename... Args>
  static void Error(Format<Args...> format, const Args&... args) {
    Write(Level::Error, nullptr, format.caller, format.text, fmt::make_format_args(args...));
  }
  template <typename... Args>
  static void Error(const std::exception& exception, Format<Args...> format, const Args&... args) {
    Write(Level::Error, &exception, format.caller, format.text, fmt::make_format_args(args...));
  }

 private:
  enum class Level { Debug, Info, Warning, Error };

  static void Write(Level level, const std::exception* exception, qlogger::Caller caller, fmt::string_view format,
                    fmt::format_args args);
};

}  // namespace lark::inline framework
