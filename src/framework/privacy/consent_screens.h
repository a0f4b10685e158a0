// What a player sees of the consent step. It comes before the configuration, so nothing here may read that.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::inline framework {

// Takes ConsentScreenParameters. There is no way to refuse.
class ConsentScreen : public OnCompleteScreen {
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void OnLinkClicked(const std::string& id);

  Text* _normalText = nullptr;
  Text* _ccpaText = nullptr;
};

// The detail behind the do-not-sell wording. Accepting here accepts the consent screen.
class ConsentCCPAScreen : public OnCompleteScreen {
  void Build(Node& root) override;
  void AcceptConsent();
};

// The banner of the desktop's consent SDK.
void ShowConsentBanner(const std::vector<std::string>& services, const std::function<void(bool accepted)>& onClosed);

}  // namespace lark::inline framework
