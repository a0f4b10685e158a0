// A new player's first levels in one sitting, with the shipped configuration and nothing but touches. With
// GRIDLARK_SHOTS set, whatever comes up for the first time is drawn in three shapes of window.
#include <cstdlib>
#include <deque>
#include <map>
#include <set>

#include "engine/core/random.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "support/journey_test.h"
#include "support/sensible_player.h"
#include "tools/levels/campaign.h"
#include "tools/season/solution_player.h"

namespace lark::test {
namespace {

using tools::SolutionPlayer;
using tools::levels::RecipeOf;

#if defined(NDEBUG) && !__has_feature(address_sanitizer)
constexpr int kLastLevel = 60;
#else
constexpr int kLastLevel = 12;
#endif
constexpr int kMostTapsBetweenLevels = 40;

// A level to lose, and the button of the offer to go on by.
struct Loss {
  int notBefore;
  std::string wayOn;
};

class NewPlayerTest : public JourneyTest {
 protected:
  void Look(const std::string& what) {
    if (!std::getenv("GRIDLARK_SHOTS") || !_seen.insert(what).second) return;
    for (const Vec2& size : {Vec2(540, 960), Vec2(768, 1024), tools::DriverOptions().size}) {
      Resize(size);
      Step(3);
      Snapshot(fmt::format("{:03}_{}_{}", LevelHelper::GetLevelIndex(), what, size.y));
    }
  }

  void SettleAndLook() {
    Settle();
    const tools::GameView view = State();
    std::string what = view.screens.empty() ? view.scene : view.screens.back();
    what += std::to_string(view.buttons.size());
    if (CanTap("Hud/Continue")) what = fmt::format("Intro{}", LevelHelper::GetLevelIndex());
    Look(what);
  }

  void GoToTheBoard() {
    for (int taps = 0; taps < kMostTapsBetweenLevels; ++taps) {
      SettleAndLook();
      if (State().screens.empty() && SensiblePlayer::IsBoardOpen() && !CanTap("Hud/Continue")) return;
      _player.Act();
    }
    throw std::runtime_error("No way to the next level from " + State().ToJson().dump());
  }

  // Whether a crash there costs a move and nothing else.
  static bool IsForgiving(int level) {
    return LevelHelper::GetLevelMoves() > 0 &&
           std::ranges::none_of(std::array{Element::Pedestrian, Element::TrafficLight, Element::BombTruck},
                                [&](Element element) { return RecipeOf(level).Has(element); });
  }

  void Crash() {
    for (const Ref<gameplay::Vehicle>& vehicle : gameplay::Oracle::Vehicles()) {
      if (!vehicle->CanMove() || !vehicle->IsCrashPredicted()) continue;
      TapCell({vehicle->GetCoord().x, vehicle->GetCoord().y});
      return Settle();
    }
    throw std::runtime_error("No vehicle is blocked");
  }

  // Falls one move short, and wins after all. The crashes spend the level's slack and whatever moves the multiplier
  // platform's stage lent.
  void LoseThenWin(int level, const std::string& wayOn) {
    SolutionPlayer solution(*this, level);
    while (gameplay::GameManager::Get().MovesLeft() >= solution.StepsLeft()) Crash();
    while (gameplay::GameManager::Get().MovesLeft() > 0) solution.TakeStep();
    WaitUntil([this] { return CanTap("EndGameOfferScreen/Close"); }, "the offer");
    const std::string button = "EndGameOfferScreen/" + wayOn;
    for (int page = 1;; ++page) {
      Settle();
      Look(fmt::format("Offer{}-{}", level, page));
      if (CanTap(button)) break;
      Tap("EndGameOfferScreen/Close");
    }
    const int coins = Coins();
    Tap(button);
    Wait(1);
    if (CanTap("TestAd/Close")) Look("Ad");
    GoToTheBoard();
    EXPECT_EQ(Coins() < coins, wayOn == "Coins");
    EXPECT_EQ(LevelHelper::GetLevelIndex(), level);
    if (wayOn == "Retry" || wayOn == "Home") return SolutionPlayer(*this, level).PlayToWin();
    solution.PlayToWin();
  }

  static int Coins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1); }

 private:
  Rng _rng{1};
  SensiblePlayer _player{*this, _rng};
  std::set<std::string> _seen;
};

TEST_F(NewPlayerTest, PlaysOnFromInstallLosingSomeLevels) {
  std::deque<Loss> losses = {{6, "Ad"}, {10, "Retry"}, {16, "Home"}, {28, "Coins"}, {36, "Retry"}, {44, "Home"}};
  const auto losing = std::ssize(losses);
  Launch();
  for (int level = 1; level <= kLastLevel; ++level) {
    SCOPED_TRACE(fmt::format("Level {}", level));
    ASSERT_NO_THROW(GoToTheBoard());
    ASSERT_EQ(State().level.value().index, level);
    if (RecipeOf(level).introduces) Look(fmt::format("Board{}", level));
    if (!losses.empty() && level >= losses.front().notBefore && IsForgiving(level)) {
      ASSERT_NO_THROW(LoseThenWin(level, losses.front().wayOn)) << State().ToJson().dump();
      losses.pop_front();
    } else {
      ASSERT_NO_THROW(SolutionPlayer(*this, level).PlayToWin()) << State().ToJson().dump();
    }
  }
  GoToTheBoard();
  EXPECT_TRUE(losses.empty() || losses.front().notBefore > kLastLevel);

  // Each win and each loss sounds once, the town's ambience plays on through the whole sitting, and the moments of
  // play and of the menus are heard.
  std::map<std::string, int> heard;
  for (const std::string& name : TakeSounds()) ++heard[name];
  EXPECT_EQ(heard["LevelSuccess"], kLastLevel);
  EXPECT_EQ(heard["LevelFail"], losing - std::ssize(losses));
  EXPECT_EQ(heard["TownAmbience"], 1);
  for (const char* name :
       {"MenuMusic", "GameMusic", "CarStart", "CarCrash", "VehicleHorn", "Button", "CoinCollect", "NewElementIntro"}) {
    EXPECT_GT(heard[name], 0) << name;
  }
}

// A player who taps what looks free to go and now and then anything at all, never waiting for a walker, still gets
// through every level: walkers that give way to the traffic hold no level up for good.
TEST_F(NewPlayerTest, ACarelessPlayerGetsThroughTheWalkersLevels) {
  constexpr int kMostActsPerLevel = 3000;
  constexpr float kCarelessTaps = 0.2f;
  Rng rng(7);
  SensiblePlayer player(*this, rng);
  Launch();
  for (int level = 1; level <= kLastLevel; ++level) {
    SCOPED_TRACE(fmt::format("Level {}", level));
    int acts = 0;
    while (LevelHelper::GetLevelIndex() == level && acts++ < kMostActsPerLevel) {
      const bool isCareless = State().screens.empty() && rng.Chance(kCarelessTaps);
      ASSERT_NO_THROW(isCareless ? player.ActCarelessly() : player.Act()) << State().ToJson().dump();
    }
    ASSERT_GT(LevelHelper::GetLevelIndex(), level) << State().ToJson().dump();
  }
}

}  // namespace
}  // namespace lark::test
