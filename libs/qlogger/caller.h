#pragma once

namespace qlogger {

// A place in the source. As a default argument, Caller::Here() is the place of the call. Unlike std::source_location
// it holds the plain name of the function, without its signature.
struct Caller {
  const char* file = "";
  const char* member = "";
  int line = 0;

  static constexpr Caller Here(const char* file = __builtin_FILE(), const char* member = __builtin_FUNCTION(),
                               int line = __builtin_LINE()) {
    return {file, member, line};
  }
};

}  // namespace qlogger
