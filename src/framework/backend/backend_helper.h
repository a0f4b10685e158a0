// The calls of the start-up sequence, which log their answers and can hold up the wait screen while they run.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/json.h"
#include "engine/core/task.h"

namespace lark::inline framework {

enum class BackendRequester { CountryRequest, UserFindRequest, UserCreateRequest, Analytics };
enum class BackendRequestType { Get, Post };

// A record, or else why there is none: the body of a refusal, or the failure's message.
template <class Record>
struct BackendResult {
  std::optional<Record> record;
  std::string error;
};

class BackendURLHelper {
 public:
  // Throws for a method that the requester's endpoint does not take.
  static std::string GetUri(BackendRequester requester, BackendRequestType requestType);
};

class BackendHelper {
 public:
  // Given the body of a successful answer. When it throws, the call has failed.
  using Reader = std::function<void(const Json&)>;

  // These answer the error text, or nothing on success.
  static Async<std::optional<std::string>> GetAsync(BackendRequester requester, Reader read, bool showWaitingScreen);
  static Async<std::optional<std::string>> PostAsync(BackendRequester requester, Json body, Reader read,
                                                     bool showWaitingScreen);
};

}  // namespace lark::inline framework
