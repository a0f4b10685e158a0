#pragma once

#include <string>

#include "framework/screens/base_screen.h"

namespace lark::services {

// Has the purchase-success screen say this in place of its own text: the purchase is only pending.
struct PurchaseMessageParameters : OnCompleteScreenParameters {
  explicit PurchaseMessageParameters(std::string message) : message(std::move(message)) {}

  std::string message;
};

}  // namespace lark::services
