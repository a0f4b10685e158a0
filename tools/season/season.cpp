#include "tools/season/season.h"

#include <algorithm>
#include <regex>
#include <set>

#include "engine/core/random.h"
#include "features/end_game_offer/level_fail_end_game_offer_helper.h"
#include "features/league/league_helper.h"
#include "features/league/tournament_data_helper.h"
#include "features/league/tournament_helper.h"
#include "features/survivor/survivor_levels.h"
#include "framework/config/config_keys.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/game_controller_data.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "tools/season/solution_player.h"

namespace lark::tools::season {
namespace {

using features::TournamentType;

constexpr int kFirstSessionHour = 8;
constexpr int kSessionHours = 14;  // the sessions of a day spread from 8:00 to 22:00
// A session starts somewhere in its share of the day, and lasts for a level more or less than the kind's.
constexpr int kLatestStartBeforeShareEnds = 60;  // minutes
constexpr int kRefillSeconds = 31 * 60;
constexpr float kMomentSeconds = 0.3f;
// A player looks at the board before each tap, and at a screen before choosing its way on; the pace of ads, which is
// kept by the game clock, depends on it.
constexpr float kSecondsToChooseATap = 2;
constexpr float kSecondsToReadAScreen = 1.5f;
constexpr int kMostActionsBetweenLevels = 80;
constexpr int kMostAttemptsOfALevel = 12;

const std::vector<PlayerKind> kKinds = {
    {.name = "casual", .sessionsPerDay = 1, .levelsPerSession = 3, .wrongTapShare = 1.0 / 10},
    {.name = "typical", .sessionsPerDay = 2, .levelsPerSession = 8, .wrongTapShare = 1.0 / 8},
    {.name = "keen", .sessionsPerDay = 4, .levelsPerSession = 15, .wrongTapShare = 1.0 / 20},
    // Loses about one level in five: the player that the prices of a continue are set for.
    {.name = "struggling", .sessionsPerDay = 2, .levelsPerSession = 8, .wrongTapShare = 1.0 / 4},
};

// Screens that answer the player's own loss, and sell nothing unasked.
const std::set<std::string, std::less<>> kAnswersToALoss = {
    "EndGameOfferScreen", "SurvivorEndGameOfferScreen", "LifeScreen", "OutOfEnergyScreen", "OutOfEnergyPayerScreen"};
// Whatever sells something for money.
const std::set<std::string, std::less<>> kSalesScreens = {
    "SubscriptionScreen", "SpecialOfferScreen", "InGameSpecialOfferScreen", "LimitedTimeOfferScreen", "ShopScreen"};
// The ends of button names that lead on, best first, for a player who buys nothing and watches no ad.
constexpr std::string_view kWaysOn[] = {"TestStore/Cancel",
                                        "TestReview/Close",
                                        "TestAd/Close",
                                        "ConsentScreen/Accept",
                                        "ConsentCCPAScreen/Accept",
                                        "ConsentBanner/Accept",
                                        "/Claim",
                                        "/Continue",
                                        "/Retry",
                                        "/Close",
                                        "/Back",
                                        "Hud/Continue",
                                        "Menu/Play"};
// The invitations to the events that a player joins with a tap, free and with no ad to watch.
constexpr std::string_view kJoins[] = {"LevelRaceIntroScreen/Accept", "WinStreakEventIntroScreen/Play",
                                       "SurvivorEventIntroScreen/Play", "SurvivorEventPlayButtonIntroScreen/Play"};
constexpr std::string_view kEmptyHanded[] = {"LifeScreen/Close", "OutOfEnergyScreen/Close",
                                             "OutOfEnergyPayerScreen/Close"};
// With the type of competition after it.
constexpr std::string_view kLevelWonScreen = "LeagueLeaderboardCompleteScreen";
const std::regex kPrice(R"([$€£]\s?\d+[.,]\d\d|\d+[.,]\d\d\s?[$€£])");

std::string TypeName(TournamentType type) {
  switch (type) {
    case TournamentType::Tournament1:
      return "Starter";
    case TournamentType::Tournament2:
      return "Rookie";
    case TournamentType::Tournament3:
      return "League";
  }
  return "?";
}

int Coins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1); }

std::optional<int> LoadedLevelName() {
  static const std::regex kFile(R"(level(\d+)\.txt$)");
  std::smatch match;
  const std::string& address = LevelAddressableHelper::LevelDataKey();
  if (!std::regex_search(address, match, kFile)) return std::nullopt;
  return std::stoi(match[1].str());
}

bool ShowsAPrice(const std::vector<std::string>& texts) {
  return std::ranges::any_of(texts, [](const std::string& text) { return std::regex_search(text, kPrice); });
}

class SeasonPlayer {
  struct Session {
    int startMinute = 0;  // into its share of the day
    int levels = 0;
  };

 public:
  SeasonPlayer(const PlayerKind& kind, const SeasonOptions& options)
      : _kind(kind), _options(options), _rng(options.seed), _game({.seed = options.seed, .keepRecords = false}) {
    _log.kind = kind;
    _log.days = options.days;
    _log.startUtc = options.startUtc;
    PlanSessions();
  }

  SeasonLog Play() {
    try {
      for (int day = 0; day < _options.days && !IsDone(); ++day) {
        for (int session = 0; session < _kind.sessionsPerDay && !IsDone(); ++session) PlaySession(day, session);
      }
    } catch (const std::exception& error) {
      _log.problems.push_back(fmt::format("stopped at level {}: {}", _next.level, error.what()));
    }
    if (_game.IsRunning()) _game.Quit();
    return _log;
  }

 private:
  bool IsDone() const {
    return (_options.levelLimit > 0 && std::ssize(_log.levels) >= _options.levelLimit) || _isOutOfLevels;
  }

  std::int64_t Now() { return _game.Service("clock").at("utc").get<std::int64_t>(); }

  // Each seed gives a player of its own within the kind: when each session starts and how many levels it lasts.
  void PlanSessions() {
    Rng plan(_options.seed * 0x9E3779B97F4A7C15ULL + 1);
    const int share = kSessionHours * 60 / _kind.sessionsPerDay;
    for (int session = 0; session < _options.days * _kind.sessionsPerDay; ++session) {
      _plan.push_back({.startMinute = plan.Range(0, std::max(share - kLatestStartBeforeShareEnds, 1)),
                       .levels = std::max(1, _kind.levelsPerSession + plan.Range(-1, 2))});
      _log.plannedLevels += _plan.back().levels;
    }
  }

  const Session& Planned(int day, int session) const {
    return _plan.at(std::min<std::size_t>(day * _kind.sessionsPerDay + session, _plan.size() - 1));
  }

  std::int64_t SessionStart(int day, int session) const {
    return _options.startUtc + day * 86400LL +
           (kFirstSessionHour * 60 + session * kSessionHours * 60 / _kind.sessionsPerDay +
            Planned(day, session).startMinute) *
               60LL;
  }

  void PlaySession(int day, int session) {
    _day = day;
    if (day == 0 && session == 0) {
      _game.Service("clock", {{"utc", SessionStart(0, 0)}});
      if (_options.firstLevel > 0) _game.SetPref("MainLevelIndex", _options.firstLevel);
    }
    Launch();
    for (int level = 0; level < Planned(day, session).levels && !IsDone(); ++level) {
      if (level > 0) ObserveTournament();
      if (!GoToTheBoard()) throw std::runtime_error("no way to the next level: " + _game.State().ToJson().dump());
      _log.firstInterstitialLevel = ConfigSystem::GetInt(ConfigKeys::FirstInterLevel);
      _log.interstitialSeconds = static_cast<int>(ConfigSystem::GetFloat(ConfigKeys::InterstitialFrequency));
      PlayLevel();
    }
    // The player puts the game away until the next session; a competition that ends meanwhile is noted with the
    // clock of the return, before the menu settles it. A session that ran long, waiting for lives, pushes the next
    // one back.
    const bool isLast = session + 1 == _kind.sessionsPerDay;
    const std::int64_t next = SessionStart(isLast ? day + 1 : day, isLast ? 0 : session + 1);
    _game.Pause();
    _isAfterClaim = false;  // what the next launch brings up is not the win's
    _latestUtc = std::max(next, Now() + 600);
    _game.Service("clock", {{"utc", _latestUtc}});
    ObserveTournament();
    _options.progress(fmt::format("{} day {} session {}: level {}, {} coins", _kind.name, day + 1, session + 1,
                                  LevelHelper::GetLevelIndex(), Coins()));
    _game.Quit();
  }

  // An interstitial ends by itself while the driver settles, before the player could see its face, so each is counted
  // as the ad network shows it.
  void Launch() {
    _game.Launch();
    platform::AdMediation().Events(platform::AdFormat::Interstitial).onDisplayed.Subscribe(Owner::App(), [this](auto&) {
      ++_next.interstitials;
      _next.openedBefore.emplace_back("Interstitial");
      _log.interstitialTimes.push_back(platform::Clock().UtcNow().UnixSeconds());
    });
  }

  // ---- Between levels ----

  // Takes the way on from whatever stands in front of the board, noting each screen that came up by itself.
  bool GoToTheBoard() {
    _next.level = LevelHelper::GetLevelIndex();
    _next.day = _day;
    for (int actions = 0; actions < kMostActionsBetweenLevels; ++actions) {
      SettleIfPossible();
      NoteScreens();
      if (IsBoardReady()) return true;
      Act();
    }
    return false;
  }

  bool IsBoardReady() {
    return _game.State().screens.empty() && gameplay::GameManager::Instance() &&
           gameplay::InputController::Get().AcceptsInput(/*ignoreSwitch=*/true) && !_game.CanTap("Hud/Continue");
  }

  void SettleIfPossible() {
    try {
      _game.Settle();
    } catch (const std::exception&) {
      // Something keeps moving, such as a clip that loops; the player acts all the same.
    }
  }

  void NoteScreens() {
    const GameView view = _game.State();
    const std::vector<std::string>& open = view.screens;
    const bool priceNow = ShowsAPrice(view.texts);
    for (const std::string& screen : open) {
      if (std::ranges::count(_open, screen) > 0 || screen.starts_with(kLevelWonScreen)) continue;
      _next.openedBefore.push_back(screen);
      const bool isAsked = kAnswersToALoss.contains(screen);
      if (kSalesScreens.contains(screen) || (priceNow && !_priceBefore && !isAsked)) ++_next.sales;
      if (screen == "RateUsScreen") ++_next.rateUs;
    }
    _open = open;
    _priceBefore = priceNow;
  }

  void Act() {
    const std::vector<ButtonView> buttons = ViewButtons();
    for (const ButtonView& button : buttons) {
      if (std::ranges::count(kEmptyHanded, button.name)) return WaitForRefill(button.name);
    }
    if (!_kind.watchesAds && _game.Shows("More Rewards?") && _game.CanTap("SagaChestScreen/Close")) {
      return Tap("SagaChestScreen/Close");
    }
    for (const std::string_view join : kJoins) {
      if (!_game.CanTap(join)) continue;
      _next.joined.emplace_back(join.substr(0, join.find('/')));
      return Tap(std::string(join));
    }
    for (const std::string_view wayOn : kWaysOn) {
      for (const ButtonView& button : buttons) {
        if (button.name.ends_with(wayOn)) return Tap(button.name);
      }
    }
    _game.Wait(kMomentSeconds);
  }

  void Tap(const std::string& button) {
    const std::string owner = button.substr(0, button.find('/'));
    if (owner.starts_with(kLevelWonScreen) && button.ends_with("/Claim")) {
      _isAfterClaim = true;
    } else if (button == "Menu/Play") {
      _isAfterClaim = false;
    } else if (_isAfterClaim && owner != "Hud" && owner != "Menu") {
      ++_next.closedAfterClaim;
    }
    _game.Wait(kSecondsToReadAScreen);
    _game.Tap(button);
    _game.Wait(kMomentSeconds);
  }

  void WaitForRefill(const std::string& closeButton) {
    ++_log.refillWaits;
    _game.Tap(closeButton);
    _game.Pause();
    _isAfterClaim = false;  // what the next launch brings up is not the win's
    _latestUtc = std::max(_latestUtc, Now());
    _latestUtc += kRefillSeconds;
    _game.Service("clock", {{"utc", _latestUtc}});
    _game.Resume();
    _game.Wait(1);
  }

  // ---- A level ----

  void PlayLevel() {
    const int level = LevelHelper::GetLevelIndex();
    // Past the base levels the loop levels repeat base levels' files, so the name of the file on the board finds the
    // solution.
    const int name = LoadedLevelName().value_or(LevelHelper::GetLevelInfo(level).levelName);
    if (!SolutionPlayer::IsSolved(name)) {
      _isOutOfLevels = true;
      _log.lastLevel = level - 1;
      return;
    }
    const std::pair<int, int> tournament = TournamentKey();
    const int trophiesBefore = features::TournamentDataHelper::GetPersistedData().totalProgress;
    auto solution = SolutionOfTheBoard(name);
    // A player who starts a level again knows it better.
    double wrongTapShare = _kind.wrongTapShare;
    int stuck = 0;
    for (int attempt = 0; LevelHelper::GetLevelIndex() == level;) {
      if (IsFailing()) {
        if (++attempt > kMostAttemptsOfALevel) throw std::runtime_error("cannot win this level");
        if (!AnswerTheFail()) {
          solution = SolutionOfTheBoard(name);
          wrongTapShare /= 2;
        }
        if (!GoToTheBoard()) throw std::runtime_error("no way back to the level");
        continue;
      }
      if (IsOnAnotherStage()) {
        solution = SolutionOfTheBoard(name);
        continue;
      }
      if (solution->StepsLeft() == 0) {
        _game.WaitUntil([&] { return LevelHelper::GetLevelIndex() != level || IsFailing() || IsOnAnotherStage(); },
                        "the win", 30);
        continue;
      }
      _game.Wait(kSecondsToChooseATap);
      if (_rng.Chance(static_cast<float>(wrongTapShare)) && TapWrongly()) {
        WaitForTheMove(level);
        continue;
      }
      try {
        solution->TakeStep();
      } catch (const std::exception& error) {
        if (IsFailing()) continue;
        // A step that never came free, as when a wrong tap left the board otherwise: the player starts again.
        if (++stuck > kMostAttemptsOfALevel) throw;
        _log.problems.push_back(fmt::format("level {} ({}): started again after {}", level,
                                            LevelAddressableHelper::LevelDataKey(), error.what()));
        _game.Quit();
        Launch();
        if (!GoToTheBoard()) throw std::runtime_error("no way back to the level");
        solution = SolutionOfTheBoard(name);
        continue;
      }
      WaitForTheMove(level);
    }
    // Only a competition that runs on counts the win.
    const features::LeaguePersistedData& record = features::TournamentDataHelper::GetPersistedData();
    if (TournamentKey() == tournament && record.totalProgress > trophiesBefore) {
      _next.trophies = record.totalProgress - trophiesBefore;
      ++_wins[tournament];
    }
    _next.coinsAfter = Coins();
    _log.levels.push_back(_next);
    _next = {};
    _open.clear();
  }

  // A main level's steps are shipped; those of a survivor run's stage are found as the player comes to it.
  std::unique_ptr<SolutionPlayer> SolutionOfTheBoard(int name) {
    if (GameControllerData::GetActiveGameType() != GameType::SurvivorMode) {
      _stage = -1;
      return std::make_unique<SolutionPlayer>(_game, name);
    }
    _stage = gameplay::GameManager::Get().GetActiveStageIndex();
    const std::string file = features::SurvivorEventLevelLoader::GetLevelPath(_stage + 1);
    const auto [entry, isNew] = _stageSteps.try_emplace(file);
    if (isNew) entry->second = SolutionPlayer::Solve(file);
    return std::make_unique<SolutionPlayer>(_game, entry->second);
  }

  // The run has moved on to its next board; past the last one it is won.
  bool IsOnAnotherStage() const {
    if (_stage < 0 || !gameplay::GameManager::Instance()) return false;
    const int stage = gameplay::GameManager::Get().GetActiveStageIndex();
    return stage != _stage && stage < features::SurvivorEventLevelLoader::kStageCount;
  }

  static std::pair<int, int> TournamentKey() {
    return {static_cast<int>(features::TournamentHelper::GetActiveTournamentType()),
            features::TournamentDataHelper::GetPersistedData().joinTimeSeconds};
  }

  // When the last move has been spent, until the level is over one way or another.
  // A survivor run with its moves spent and its post truck still on the board may only end with its clock.
  void WaitForTheMove(int level) {
    if (gameplay::GameManager::Get().MovesLeft() > 0) return;
    const bool isRun = GameControllerData::GetActiveGameType() == GameType::SurvivorMode;
    _game.WaitUntil([&] { return LevelHelper::GetLevelIndex() != level || IsFailing(); }, "the end of the level",
                    isRun ? ConfigSystem::GetInt(ConfigKeys::SurvivorEventLevelDuration) + 30.0f : 30.0f);
  }

  // The offer of a continue that a lost level or survivor run opens.
  std::optional<std::string> FailScreen() const {
    for (const char* screen : {"EndGameOfferScreen", "SurvivorEndGameOfferScreen"}) {
      if (_game.IsOpen(screen)) return screen;
    }
    return std::nullopt;
  }
  bool IsFailing() const { return FailScreen().has_value(); }

  // A tap on a vehicle whose way is blocked: it crashes, backs up and costs a move.
  bool TapWrongly() {
    if (!gameplay::InputController::Get().AcceptsInput()) return false;
    std::vector<Ref<gameplay::Vehicle>> blocked;
    for (const Ref<gameplay::Vehicle>& vehicle : gameplay::Oracle::Vehicles()) {
      if (vehicle->CanMove() && vehicle->CanAnyVehicleMove() && vehicle->IsCrashPredicted()) blocked.push_back(vehicle);
    }
    if (blocked.empty()) return false;
    const Ref<gameplay::Vehicle>& vehicle = _rng.Pick(blocked);
    _game.TapCell({vehicle->GetCoord().x, vehicle->GetCoord().y});
    _game.Wait(kMomentSeconds);
    return true;
  }

  // Buys a continue when the coins reach, else goes through the refusals to a retry. Answers whether the level goes on
  // where it stood.
  bool AnswerTheFail() {
    ++_next.fails;
    const std::string offer = FailScreen().value();
    _game.WaitUntil([&] { return _game.CanTap(offer + "/Close"); }, "the offer", 30);
    SettleIfPossible();
    const int price = features::LevelFailEndGameOfferHelper::GetTerms({}).coinPrice;
    if (_game.CanTap(offer + "/Coins") && Coins() >= price) {
      ++_next.coinContinues;
      _next.coinsForContinues += price;
      _game.Tap(offer + "/Coins");
      _game.Wait(1);
      return true;
    }
    for (int page = 0; page < 10 && _game.IsOpen(offer); ++page) {
      SettleIfPossible();
      if (_game.CanTap(offer + "/Retry")) {
        _game.Tap(offer + "/Retry");
        break;
      }
      if (_game.CanTap(offer + "/Close")) _game.Tap(offer + "/Close");
      _game.Wait(kMomentSeconds);
    }
    _game.Wait(1);
    return false;
  }

  // ---- Tournaments ----

  // A competition whose time is up is noted as it ends, before its result screen settles it.
  void ObserveTournament() {
    using features::TournamentHelper;
    if (!TournamentHelper::IsTournamentActive()) return;
    const features::LeaguePersistedData& record = features::TournamentDataHelper::GetPersistedData();
    if (record.endTimeSeconds <= 0 || Now() < record.endTimeSeconds) return;
    const std::pair<int, int> key = TournamentKey();
    if (!_noted.insert(key).second) return;

    const std::vector<features::LeagueViewData> rankings = features::LeagueHelper::GetRankings(false);
    TournamentRecord result{.type = TypeName(TournamentHelper::GetActiveTournamentType()),
                            .tier = static_cast<int>(features::LeagueHelper::GetLeagueType()),
                            .day = _day,
                            .rank = features::LeagueHelper::GetUserRank(),
                            .trophies = record.totalProgress,
                            .wins = _wins[key],
                            .movedUp = TournamentHelper::CanPromote()};
    for (const features::LeagueViewData& row : rankings) {
      if (!row.isUser) result.bestBot = std::max(result.bestBot, row.progress);
    }
    _log.tournaments.push_back(result);
  }

  PlayerKind _kind;
  SeasonOptions _options;
  std::vector<Session> _plan;
  Rng _rng;
  Driver _game;
  SeasonLog _log;
  LevelRecord _next;
  int _day = 0;
  std::int64_t _latestUtc = 0;
  std::vector<std::string> _open;
  bool _priceBefore = false;
  bool _isAfterClaim = false;
  bool _isOutOfLevels = false;
  int _stage = -1;                                                       // of the survivor run in play
  std::map<std::string, std::vector<SolutionPlayer::Step>> _stageSteps;  // by file
  std::set<std::pair<int, int>> _noted;
  std::map<std::pair<int, int>, int> _wins;  // by competition
};

}  // namespace

const std::vector<PlayerKind>& Kinds() { return kKinds; }

const PlayerKind& KindNamed(std::string_view name) {
  const auto kind = std::ranges::find(kKinds, name, &PlayerKind::name);
  Require(kind != kKinds.end(), "No player of the kind {}", name);
  return *kind;
}

SeasonLog PlaySeason(const PlayerKind& kind, const SeasonOptions& options) {
  return SeasonPlayer(kind, options).Play();
}

}  // namespace lark::tools::season
