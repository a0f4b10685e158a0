#pragma once

#include <string>

namespace lark::inline framework {

// The outcome of one backend call, whatever it was.
struct ApiResponse {
  bool isSuccess = false;    // an answer came, with a status from 200 to 299
  int statusCode = 0;        // 0 when no answer came
  std::string responseText;  // the body, also of a refusal
  std::string error;         // empty on success
};

}  // namespace lark::inline framework
