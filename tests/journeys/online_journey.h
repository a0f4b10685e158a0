#pragma once

#include <gmock/gmock.h>

#include "backend/service.h"
#include "support/journey_test.h"

namespace lark::test {

// What the journeys through the splash and the privacy screens have in common.
class OnlineJourney : public JourneyTest {
 protected:
  using Endpoint = backend::Endpoint;

  // Every level of the game is this one.
  OnlineJourney();
  static std::string TinyLevel();

  void Start() {
    Launch();
    Settle();
  }
  void StartPastConsent() {
    SkipConsent();
    Start();
  }
  void TapAndSettle(std::string_view button) {
    Tap(button);
    Settle();
  }
  bool IsPastSplash() const { return State().scene == "Game" || State().scene == "Menu"; }

  std::string UserId() { return Prefs().value("KivoUserId", ""); }
  Json LastBody(Endpoint endpoint) { return Json::parse(Backend().Requests(endpoint).at(Count(endpoint) - 1).body); }
  std::size_t Count(Endpoint endpoint) { return Backend().Requests(endpoint).size(); }
  // Those of the given events that were sent since the last ask, in order, each as its name and one custom value.
  std::vector<std::string> TakeEventsWith(const std::map<std::string, std::string>& keyByName);
  // Touches the link with this id, in whichever visible text has it.
  void TapLink(std::string_view id);
};

}  // namespace lark::test
