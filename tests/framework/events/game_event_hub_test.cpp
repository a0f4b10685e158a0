/*
 * Raises hub events with gather and distribute callbacks and checks what the callbacks and the
 * analytics queue receive. Gatherers write into one shared set of parameters, distributors read it
 * afterwards, and the keys listed for analytics decide which of its values are sent.
 */
#include "framework/events/game_event_hub.h"

#include "support/framework_test.h"

namespace lark {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using GameEventHubTest = test::PlatformTest;
using Hub = GameEventHubHelper;
using enum GameEventType;

TEST_F(GameEventHubTest, DistributorsSeeWhatEveryGathererWroteWhileTheirOwnerLasts) {
  std::vector<int> seen;
  const auto read = [&](Parameters& values) { seen.push_back(values.At("coins").As<int>()); };
  auto listener = std::make_unique<Object>();
  Hub::Register(*listener, MoveSuccess, {.gather = [](auto& values) { values.Set("coins", 1); }, .distribute = read});
  Hub::Register(*listener, MoveSuccess, {.gather = [](auto& values) { values.Set("coins", 2); }, .distribute = read});
  Hub::TriggerEvent(MoveSuccess);
  EXPECT_THAT(std::exchange(seen, {}), ElementsAre(2, 2));

  // Unregister takes away the later of the two registrations, so this trigger reads 1 from the
  // first. Destroying the owner ends that one too, and the third trigger adds nothing.
  Hub::Unregister(*listener, MoveSuccess);
  Hub::TriggerEvent(MoveSuccess);
  listener.reset();
  Hub::TriggerEvent(MoveSuccess);
  EXPECT_THAT(seen, ElementsAre(1));
}

TEST_F(GameEventHubTest, OnlyListedKeysReachAnalytics) {
  Hub::Register(Owner::App(), GameEventType::Quit,
                {.gather = [](auto& values) { values.Set("a", "1"); }, .analyticsKeys = {"a"}});
  const auto sent = [&](const std::optional<AnalyticsKeyList>& keys) {
    Hub::TriggerEvent(GameEventType::Quit, {{"b", "2"}, {"c", "3"}}, keys);
    Json parameters = TakeEvents().at(0).at("parameters");
    parameters.erase("user_id");
    return parameters.dump();
  };
  // "a" comes from the registration's keys and "b" from the call's, while "c" is in neither.
  // Without a key list from the call, not even "a" is sent.
  EXPECT_EQ(sent(AnalyticsKeyList{"b"}), R"({"a":"1","b":"2"})");
  EXPECT_EQ(sent(std::nullopt), "{}");

  // A listed key needs a value, and a key that the registration lists may not be listed again by
  // the call.
  EXPECT_ANY_THROW(Hub::TriggerEvent(GameEventType::Quit, {}, AnalyticsKeyList{"missing"}));
  EXPECT_ANY_THROW(Hub::TriggerEvent(GameEventType::Quit, {}, AnalyticsKeyList{"a"}));
  Hub::TriggerEvent(GameEventType::Quit, {}, std::nullopt, {}, /*sendAnalytics=*/false);
  Hub::TriggerEvent(ReturnHome);
  EXPECT_THAT(TakeEventNames(), IsEmpty());
}

}  // namespace
}  // namespace lark
