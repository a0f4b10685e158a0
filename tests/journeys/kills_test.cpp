// The game is killed at random frames of winning, paying for a continue and buying, and now and then again as it starts
// up. Each time it must start, and the player's books must balance: what was paid for or seen to happen is there, once.
//
// GRIDLARK_LONG=1 makes it 1,000 kills and 50 SIGKILLs. Each seed is a test of its own, so the run can be sharded, and
// GRIDLARK_FIRST_SEED=N starts the seeds at N.
#include <gmock/gmock.h>

#include "engine/core/enum_names.h"
#include "engine/core/random.h"
#include "framework/inventory/inventory_data.h"
#include "services/purchases/iap_data.h"
#include "support/board_picture.h"
#include "support/killable_game.h"

namespace lark {
namespace {

using enum InventoryItemType;
using services::IAPItemType;
using test::KillableGame;

constexpr int kFirstLevel = 24;  // Lives, energy and the league are all open.
constexpr int kLevelCoins = 37;
constexpr int kLevelTrophies = 10;
constexpr int kContinuePrice = 900;
constexpr int kSecondsBetweenRuns = 40 * 60;  // Enough for the life that a kill costs.
constexpr int kLongestWaitFrames = 3600;
constexpr InventoryItemType kCountedItems[] = {Currency1, Booster1, Booster2, SkipAdTicket};

// What the player has and has bought, by name.
using Books = std::map<std::string, int>;

Books& operator+=(Books& books, const Books& change) {
  for (const auto& [name, amount] : change) books.at(name) += amount;
  return books;
}

enum class Place { Menu, LastMove, LostLevel };

struct Errand {
  const char* name;
  Place start;
  std::vector<std::string> taps;  // The ends of button names.
  std::optional<IAPItemType> product;
  Books outcome;  // Of the win or the continue.
  float aftermathSeconds;
};

const Errand kErrands[] = {
    {"win",
     Place::LastMove,
     {"/Claim"},
     {},
     {{"level", 1}, {"Currency1", kLevelCoins}, {"trophies", kLevelTrophies}},
     8},
    {"coins", Place::LostLevel, {"Screen/Coins"}, {}, {{"Currency1", -kContinuePrice}}, 0.5f},
    {"ticket", Place::LostLevel, {"Screen/Ad"}, {}, {{"SkipAdTicket", -1}}, 1.5f},
    {"banner",
     Place::LostLevel,
     {"/EndGameSpecialOffer1", "TestStore/Buy", "PurchaseSuccess/Continue"},
     IAPItemType::end_game_special_offer_1,
     {{"Currency1", -kContinuePrice}},
     0.5f},
    {"shop",
     Place::Menu,
     {"Menu/Shop", "ShopScreen/Coin1", "TestStore/Buy", "PurchaseSuccess/Continue"},
     IAPItemType::coin_1,
     {},
     0.5f},
    // The last step of the special offers, which stays on sale.
    {"offer",
     Place::Menu,
     {"Menu/Shop", "ShopScreen/SpecialOffer7", "TestStore/Buy", "PurchaseSuccess/Continue"},
     IAPItemType::special_offer_7,
     {},
     0.5f},
};

// A player who can be told at which frame of what they do next the game will die.
class Player {
 public:
  explicit Player(std::unique_ptr<KillableGame> game) : _game(std::move(game)) {
    Json prefs = {{"IsConsentShowed", 1},
                  {"EnergyExistPopUpShown", 1},
                  {"MainLevelIndex", kFirstLevel},
                  {"BoughtSpecialOffers", "[true,true,true,true,true,true,false]"}};
    for (const auto item : kCountedItems) prefs[InventoryKeynameHelper::GetKey(item)] = item == Currency1 ? 90000 : 90;
    for (const auto& [key, value] : prefs.items()) _game->Send({{"do", "pref"}, {"key", key}, {"value", value}});
  }

  // How something went that may have been cut short.
  struct Run {
    int frames = 0;
    std::vector<int> turningPoints;  // The frames that changed the books.
    bool sawOutcome = false;
    bool wasKilled = false;
    bool mayHaveGoneOn = false;  // Past the last frame that the player saw.
  };

  Run StartUp(std::optional<int> killFrame = {}) {
    ScriptTheWorld();
    return Attempt(killFrame, [this] {
      Act({{"do", "launch"}});
      while (_state.at("scene") != "Menu") Step();
    });
  }

  Run Do(const Errand& errand, std::optional<int> killFrame = {}) {
    GoTo(errand.start);
    _place = errand.start;
    return Attempt(killFrame, [&] {
      if (errand.start == Place::LastMove) Act(TapCell(kRearCar), kTapFrames);
      for (const std::string& button : errand.taps) Tap(button);
      for (int i = 0; i < errand.aftermathSeconds * 60; ++i) Step();
    });
  }

  void Quit() { _game->Send({{"do", "quit"}}); }
  void Settle() { _game->Send({{"do", "settle"}}); }
  Json Errors() { return _game->Send({{"do", "errors"}}).at("errors"); }

  Books ReadBooks() {
    const Json prefs = _game->Send({{"do", "prefs"}}).at("prefs");
    const Json store = _game->Send({{"do", "service"}, {"name", "billing"}});
    Books books{{"level", prefs.at("MainLevelIndex")},
                {"trophies", Json::parse(prefs.value("LeaguePersistedData", "{}")).value("TotalProgress", 0)},
                {"charged", store.at("orders")},
                {"unconfirmed", store.at("unconfirmed").size()},
                {"recorded", Json::parse(prefs.value("iap_records", "[]")).size()}};
    for (const auto item : kCountedItems) books[EnumName(item)] = prefs.at(InventoryKeynameHelper::GetKey(item));
    return books;
  }

 private:
  struct Killed {};
  static constexpr int kTapFrames = 2;
  static constexpr int kRearCar = 1, kFrontCar = 3;

  static Json TapCell(int x) { return {{"do", "tap"}, {"cell", {x, 0}}}; }

  // Every level is two cars in a row and two moves. Without multipliers, stars, chests or a daily reward every win
  // pays the same.
  void ScriptTheWorld() {
    const Json levels(200, {{"n", 1}, {"c", kLevelCoins}, {"m", 2}});
    const Json content = {{"level_data.json", Json{{"b", levels}, {"l", levels}, {"e", {{"1", 2}, {"2", 3}}}}.dump()},
                          {"level1.txt", test::LevelFromPicture("# VS> # VS> #")}};
    const Json config = {{"LevelFailEgoPriceValues", {{"egoPriceList", {kContinuePrice}}}},
                         {"EndGameSpecialOffer2Enabled", false},
                         {"X2Multiplier_IsEnabled", false},
                         {"WinStreakMultiplierEnabled", false},
                         {"StarCollectionEnabled", false},
                         {"SagaChestEnabled", false},
                         {"DailyRewardEnabled", false},
                         {"InterstitialFrequency", 1}};
    for (const auto& [file, text] : content.items()) {
      _game->Send({{"do", "content"}, {"address", "MainLevels99/" + file}, {"text", text}});
    }
    for (const auto& [key, value] : config.items()) _game->Send({{"do", "config"}, {"key", key}, {"value", value}});
    _game->Send({{"do", "clock"}, {"utc", _now += kSecondsBetweenRuns}});
  }

  void GoTo(Place place) {
    for (int left = 10; Settle(), !Look().at("screens").empty(); --left) {
      Require(left > 0, "The menu's pop-ups do not end: {}", _state.dump());
      const auto button = FindButton("/Close") ? FindButton("/Close") : _state.at("buttons").back().get<std::string>();
      _game->Send({{"do", "tap"}, {"button", *button}});
    }
    if (place == Place::Menu) return;
    _game->Send({{"do", "tap"}, {"button", "Menu/Play"}});
    _game->Send({{"do", "wait"}, {"seconds", 2}});
    Settle();
    for (const int car : place == Place::LastMove ? std::vector{kFrontCar} : std::vector{kRearCar, kRearCar}) {
      _game->Send(TapCell(car));
      Settle();
    }
    if (place == Place::LostLevel) _game->Send({{"do", "await"}, {"button", "EndGameOfferScreen/Coins"}});
    Look();
  }

  Run Attempt(std::optional<int> killFrame, const std::function<void()>& play) {
    _run = {};
    _killFrame = killFrame;
    _lastBooks = ReadBooks();
    try {
      play();
      while (killFrame) Step();
    } catch (const Killed&) {
      _run.wasKilled = true;
    }
    _place = Place::Menu;
    return _run;
  }

  void Act(const Json& command, int frames = 1) {
    if (_killFrame && _run.frames + frames > *_killFrame) {
      EXPECT_THAT(Errors(), testing::IsEmpty());
      _run.mayHaveGoneOn = _game->KillAt(command);
      throw Killed();
    }
    _game->Send(command);
    _run.frames += frames;
    Require(_run.frames < kLongestWaitFrames, "There is no way on from {}", _state.dump());

    // A win brings its screen, and a continue takes the offer away.
    const bool hasScreen = !Look().at("screens").empty();
    _run.sawOutcome |= _place == Place::LastMove ? hasScreen : _place == Place::LostLevel && !hasScreen;
    if (_killFrame) return;
    if (const Books books = ReadBooks(); books != std::exchange(_lastBooks, books)) {
      _run.turningPoints.push_back(_run.frames);
    }
  }

  void Step() { Act({{"do", "wait"}, {"seconds", 1.0 / 60}}); }
  const Json& Look() { return _state = _game->Send({{"do", "state"}}); }

  void Tap(const std::string& nameEnd) {
    while (!FindButton(nameEnd)) Step();
    Act({{"do", "tap"}, {"button", *FindButton(nameEnd)}}, kTapFrames);
  }

  std::optional<std::string> FindButton(const std::string& nameEnd) const {
    for (const std::string name : _state.at("buttons")) {
      if (name.ends_with(nameEnd)) return name;
    }
    return std::nullopt;
  }

  std::unique_ptr<KillableGame> _game;
  int _now = 1749031200;  // A Wednesday morning: the league's week outlasts the test.
  Json _state;
  Place _place = Place::Menu;
  Run _run;
  std::optional<int> _killFrame;
  Books _lastBooks;
};

Books ChangeFromBuying(IAPItemType product) {
  Books change{{"charged", 1}, {"recorded", 1}};
  const auto catalogue = services::IAPData::Load("data/IAPData/IAPData1.json");
  // Timed kinds run down, so the books leave them out.
  for (const RewardData& reward : catalogue.FindItemWithType(product)->rewards) {
    if (std::ranges::count(kCountedItems, reward.type)) change[EnumName(reward.type)] = reward.amount;
  }
  return change;
}

// The store says what was bought. Whether the level was won or continued is what the player saw, unless the game may
// have run on unseen.
std::vector<Books> FairBooks(Books books, const Errand& errand, const Player::Run& run, bool wasCharged) {
  if (wasCharged && errand.product) books += ChangeFromBuying(*errand.product);
  std::vector<Books> fair;
  if (!run.sawOutcome) fair.push_back(books);
  if (run.sawOutcome || run.mayHaveGoneOn) fair.push_back(books += errand.outcome);
  return fair;
}

// Few frames matter, so every other kill is aimed close to one that did in the rehearsal.
int PickFrame(Rng& rng, const Player::Run& rehearsal) {
  if (rehearsal.turningPoints.empty() || rng.Chance(0.5f)) return rng.Range(0, rehearsal.frames);
  return std::max(0, rng.Pick(rehearsal.turningPoints) + rng.Range(-2, 2));
}

struct Shard {
  bool isProcess;
  int seed;
  int kills;
};

std::vector<Shard> Shards() {
  const char* firstSeed = std::getenv("GRIDLARK_FIRST_SEED");
  const int first = firstSeed ? std::max(1, std::atoi(firstSeed)) : 1;
  if (!std::getenv("GRIDLARK_LONG")) return {{false, first, 20}, {true, first, 5}};
  std::vector<Shard> shards;
  for (int seed = first; seed < first + 40; ++seed) shards.push_back({false, seed, 25});
  for (int seed = first; seed < first + 5; ++seed) shards.push_back({true, seed, 10});
  return shards;
}

class KillsTest : public testing::TestWithParam<Shard> {};

TEST_P(KillsTest, NothingIsLostAndNothingGrantedTwice) {
  const auto [isProcess, seed, kills] = GetParam();
  Rng rng(seed);
  Player player(isProcess ? KillableGame::AsProcess(seed) : KillableGame::InProcess(seed));
  const Player::Run startUp = player.StartUp();
  player.Settle();

  // Each errand is first rehearsed unharmed.
  std::vector<Player::Run> rehearsals;
  std::map<std::string, int> figures;
  for (int round = 0; figures["kills"] < kills; ++round) {
    const std::size_t index = round % std::size(kErrands);
    const Errand& errand = kErrands[index];
    const auto killFrame = index < rehearsals.size() ? std::optional(PickFrame(rng, rehearsals[index])) : std::nullopt;
    SCOPED_TRACE(fmt::format("round {}: {}, killed at frame {}", round, errand.name, killFrame.value_or(-1)));

    const Books before = player.ReadBooks();
    const Player::Run run = player.Do(errand, killFrame);
    if (run.wasKilled) {
      ++figures["kills"];
      ++figures[fmt::format("{}_{}", errand.name, player.ReadBooks() == before ? "before" : "after")];
      figures["left_unconfirmed"] += player.ReadBooks().at("unconfirmed");
      for (; rng.Chance(0.3f); ++figures["more_in_start_up"]) player.StartUp(rng.Range(0, startUp.frames));
    } else {
      ASSERT_EQ(run.sawOutcome, !errand.outcome.empty());
      rehearsals.push_back(run);
      player.Quit();
    }

    player.StartUp();
    player.Settle();
    const Books after = player.ReadBooks();
    ASSERT_THAT(FairBooks(before, errand, run, after.at("charged") > before.at("charged")), testing::Contains(after));
    ASSERT_THAT(player.Errors(), testing::IsEmpty());
  }
  fmt::print("{} seed {}: {}\n", isProcess ? "SIGKILL" : "Kill", seed, Json(figures).dump());
}

INSTANTIATE_TEST_SUITE_P(Kills, KillsTest, testing::ValuesIn(Shards()), [](const auto& info) {
  return fmt::format("{}{}", info.param.isProcess ? "Sigkill" : "Seed", info.param.seed);
});

}  // namespace
}  // namespace lark
