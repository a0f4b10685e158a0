// How a store purchase went.
#pragma once

#include <string>

#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::services {

// Leaving it carries on with whatever the purchase was part of. Given PurchaseMessageParameters it tells of a pending
// purchase instead, and does not celebrate.
class PurchaseSuccessScreen final : public OnCompleteScreen {
 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;

  kit::PopupView* _popup = nullptr;
  Image* _picture = nullptr;
  Text* _message = nullptr;
  Node* _confetti = nullptr;
};

struct PurchaseFailedScreenParameters : BaseScreenParameters {
  Action onClose;
};

// It never runs an opener's completion, which would go on as if the player had paid.
class PurchaseFailedScreen final : public BaseScreen {
 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void Continue();

  Action _onClose;
};

}  // namespace lark::services
