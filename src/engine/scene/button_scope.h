#pragma once

#include <string>
#include <utility>

#include "engine/scene/component.h"

namespace lark::inline engine {

// Names the buttons below its node for tests and tools: the button "Close" under the scope "ShopScreen" is
// "ShopScreen/Close". Every screen is a scope, and so are "Hud" and "Menu".
class ButtonScope : public Component {
 public:
  explicit ButtonScope(std::string name) : name(std::move(name)) {}

  const std::string name;
};

}  // namespace lark::inline engine
