// The plainest ends of a level. They have no screen type of their own: define one under the type it is to stand in for.
#pragma once

#include "framework/screens/base_screen.h"

namespace lark::features {

class FailScreen final : public BaseScreen {
  void Build(Node& root) override;
};

class SuccessScreen final : public BaseScreen {
  void Build(Node& root) override;
};

}  // namespace lark::features
