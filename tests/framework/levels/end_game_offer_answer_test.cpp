#include "framework/levels/end_game_offer_answer.h"

#include <gtest/gtest.h>

#include "support/framework_test.h"

namespace lark {
namespace {

class EndGameOfferAnswerTest : public test::FrameworkTest {};

// The answer is what its listeners read; the hub event still carries the offer's keys, in the order they are sent.
TEST_F(EndGameOfferAnswerTest, ListenersReadTheAnswerThatTheHubsParametersAlsoCarry) {
  std::vector<EndGameOfferAnswer> heard;
  std::vector<Parameters> sent;
  EndGameOffer::OnUsed(Owner::App(), {.distribute = [&](const EndGameOfferAnswer& taken, Parameters& parameters) {
                         heard.push_back(taken);
                         sent.push_back(parameters);
                       }});
  EndGameOffer::RaiseUsed({.acceptType = EGOAcceptType::Coin,
                           .failReason = LevelFailReason::Stuck,
                           .rewardAmount = 5,
                           .failWarning = "FailWarningLeague"});
  EndGameOffer::RaiseUsed({.acceptType = EGOAcceptType::AdWatch, .failReason = LevelFailReason::Time});

  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].failReason, LevelFailReason::Stuck);
  EXPECT_EQ(heard[1].acceptType, EGOAcceptType::AdWatch);
  const Parameters coin = {{"accept_type", EGOAcceptType::Coin},
                           {"reward_amount", 5},
                           {"fail_reason", LevelFailReason::Stuck},
                           {"fail_warning", "FailWarningLeague"}};
  EXPECT_TRUE(sent[0] == coin) << ToJson(sent[0]).dump();
  EXPECT_FALSE(sent[1].Contains("fail_warning")) << "only the coin continue names a warning";
}

// An offer taken without its answer would leave the rules guessing how to revive, so it fails where it is raised.
TEST_F(EndGameOfferAnswerTest, AUseWithoutItsAnswerThrowsToItsRaiser) {
  int plain = 0;
  GameEventHubHelper::Register(Owner::App(), GameEventType::EndGameOfferUsed,
                               {.distribute = [&](Parameters&) { ++plain; }});
  GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferUsed);
  EXPECT_EQ(plain, 1) << "no typed listener, nothing to miss";
  EndGameOffer::OnUsed(Owner::App(), {.distribute = [](const EndGameOfferAnswer&, Parameters&) {}});
  EXPECT_ANY_THROW(GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferUsed));
  EXPECT_NO_THROW(EndGameOffer::RaiseUsed({.acceptType = EGOAcceptType::Coin}));
}

}  // namespace
}  // namespace lark
