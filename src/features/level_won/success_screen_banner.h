// An event's strip at the foot of the level-won screen. Events offer theirs while LevelSuccess is gathered, and the one
// with the lowest priority shows.
#pragma once

#include <optional>
#include <string>

#include "framework/analytics/parameters.h"

namespace lark::features {

// On the root of the banner's template, which places itself in a strip that is kBannerHeight high.
class ISuccessScreenBanner {
 public:
  static constexpr float kBannerHeight = 220;

  virtual ~ISuccessScreenBanner() = default;
  virtual void Prepare() = 0;
};

// Adds the parameter "banner_" + `event`. The template is one of Scene::DefineTemplate.
void OfferSuccessBanner(Parameters& parameters, const std::string& event, int priority,
                        const std::string& templateName);
// The template to show; of equal priorities, the one offered first.
std::optional<std::string> ChooseSuccessBanner(const Parameters& parameters);

}  // namespace lark::features
