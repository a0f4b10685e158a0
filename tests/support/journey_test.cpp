#include "support/journey_test.h"

#include <cstdlib>

namespace lark::test {

void JourneyTest::TearDown() {
  if (IsRunning()) Quit();
  for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Unexpected error: " << error;
}

void JourneyTest::TapWhenReady(std::string_view button) {
  WaitUntil([&] { return CanTap(button); }, button);
  Tap(button);
}

std::vector<Json> JourneyTest::TakeEventsNamed(std::string_view name) {
  std::vector<Json> found;
  for (const Json& event : TakeEvents()) {
    if (event.at("name").get<std::string>() == name) found.push_back(event.at("parameters"));
  }
  return found;
}

void JourneyTest::Snapshot(std::string_view name) {
  if (const char* folder = std::getenv("GRIDLARK_SHOTS")) Shot(fmt::format("{}/{}.png", folder, name));
}

}  // namespace lark::test
