#pragma once

#include <map>
#include <optional>
#include <string>

#include "backend/message.h"

namespace lark::backend {

// Makes an endpoint misbehave. With a status, a body or `drop` the request has no effect; with only a delay it is
// carried out at once and answered late.
struct Fault {
  std::optional<int> status;
  std::optional<std::string> body;
  float delay = 0;
  bool drop = false;
  std::optional<int> times;  // how many requests it strikes; all of them when absent
};

// What a real deployment's operators would decide, and the faults that tests ask for.
struct Script {
  struct Location {
    std::string country = "Canada";
    std::string countryCode = "CA";
    bool showUserCentrics = false;
    bool showDoNotSell = false;
  };
  struct AbTest {
    std::string name;
    std::string variant;
    int version = 0;
  };

  Location location;
  AbTest abTest;
  std::string forceUpdateVersion;
  // The whole configuration, since it replaces the game's own. While it is empty the game keeps its own.
  std::map<std::string, std::string> config;

  bool down = false;  // every connection is closed unanswered
  std::map<Endpoint, Fault> faults;
};

}  // namespace lark::backend
