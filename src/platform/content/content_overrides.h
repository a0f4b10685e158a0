#pragma once

#include <map>
#include <string>

#include "platform/services.h"

namespace lark::platform {

// Texts that a development tool puts in front of every catalogue, by address.
struct ContentOverrides {
  std::map<std::string, std::string, std::less<>> texts;
};

inline const ContentOverrides& OverriddenContent() { return Services::Get<ContentOverrides>(); }

}  // namespace lark::platform
