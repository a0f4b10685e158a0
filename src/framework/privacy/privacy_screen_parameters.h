/*
 * Carries the arguments from whoever shows a screen to that screen's Prepare, which casts the base
 * type back with As, so the type sent has to match the screen.
 */
#pragma once

#include <string>

#include "framework/screens/base_screen.h"

namespace lark::inline framework {

struct ConsentScreenParameters : OnCompleteScreenParameters {
  ConsentScreenParameters(bool showDoNotSell, Action onAccepted)
      : OnCompleteScreenParameters(std::move(onAccepted)), showDoNotSell(showDoNotSell) {}

  // Picks the consent wording that mentions ad partners.
  bool showDoNotSell;
};

struct ResultScreenParameters : OnCompleteScreenParameters {
  // Without an action, as for a plain failure notice, Continue has no follow-up to run.
  explicit ResultScreenParameters(bool isSuccess, Action onComplete = {})
      : OnCompleteScreenParameters(std::move(onComplete)), isSuccess(isSuccess) {}

  bool isSuccess;
};

struct PortabilityResultScreenParameters : BaseScreenParameters {
  PortabilityResultScreenParameters(std::string claimCode, std::string url)
      : claimCode(std::move(claimCode)), url(std::move(url)) {}

  std::string claimCode;
  std::string url;  // safe inside a link's markup
};

}  // namespace lark::inline framework
