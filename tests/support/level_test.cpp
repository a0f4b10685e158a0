/*
 * Writes a level order and a level text into the app's content, launches the game on them and puts
 * note-taking screens in place of the real ones. StartLevelFile has to come first, since Restart
 * and Revive work on a running game. The screens write to `offer` and `win`; Restart empties both
 * and Revive only `offer`, so that a value found there belongs to the present attempt.
 */
#include "support/level_test.h"

#include "framework/levels/end_game_offer_answer.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/rules/game_manager.h"
#include "support/board_picture.h"

namespace lark::test {
namespace {

constexpr int kLevelsInOrder = 20;

std::string LevelAddress(int name) { return fmt::format("MainLevels99/level{}.txt", name); }

// Shows nothing. Prepare writes through a pointer to the fixture's own member, which therefore has
// to outlive the screen.
template <class Parameters>
class NotingScreen : public BaseScreen {
 public:
  explicit NotingScreen(std::optional<Parameters>* note) : _note(note) {}

 private:
  void Build(Node&) override {}
  void Prepare(const BaseScreenParameters& parameters) override { *_note = parameters.As<Parameters>(); }

  std::optional<Parameters>* _note;
};

}  // namespace

void LevelTest::StartLevel(std::string_view picture, int moves) { StartLevelFile(LevelFromPicture(picture), moves); }

void LevelTest::StartLevelFile(const std::string& text, int moves) {
  Json levels = Json::array();
  for (int index = 1; index <= kLevelsInOrder; ++index) {
    // Entry 8 alone pays 40 coins and the others 1, so the reward tells which level was paid for.
    // Each entry has the same "n", which goes with the single text set below.
    levels.push_back({{"n", 1}, {"c", index == kLevelIndex ? kLevelCoins : 1}, {"m", moves}});
  }
  SetContent("MainLevels99/level_data.json", Json{{"b", levels}, {"l", levels}, {"e", openLevels}}.dump());
  SetContent(LevelAddress(1), text);
  SetConfig("SagaStartLevel", "1000");
  // The level map's chest would pay for a level that is skipped, and the star collection for one that is won.
  SetConfig("SagaChestEnabled", "false");
  SetConfig("StarCollectionEnabled", "false");
  SetPref("MainLevelIndex", kLevelIndex);
  SkipConsent();
  Launch();

  using Offer = NotingScreen<services::LevelFailedScreenParameters>;
  // Both kinds of offer note into the same member, so a test need not know which was shown.
  ScreenManager::Define<Offer>(ScreenType::EndGameOfferScreen, {}, &offer);
  ScreenManager::Define<Offer>(ScreenType::SurvivorEndGameOfferScreen, {}, &offer);
  const ScreenType wonScreen = ScreenType::LeagueLeaderboardCompleteScreen_Empty;
  ScreenManager::Define<NotingScreen<features::LeagueLevelSuccessScreenParameters>>(wonScreen, {}, &win);
  Settle();
}

void LevelTest::Restart(const std::optional<std::string>& text) {
  if (text) {
    // The loader keeps the text of the address it loaded last, so the new one needs a new name.
    LevelOrder order = LevelAddressableHelper::LevelsData();
    // Levels count from 1 and the list from 0, so level 8 is entry 7. Its name goes from 1 to 2 at
    // the first new text, then to 3, and each gives an address not loaded before.
    const int name = ++order.baseLevels.at(kLevelIndex - 1).levelName;
    LevelAddressableHelper::SetLevelsData(std::move(order));
    SetContent(LevelAddress(name), *text);
  }
  offer.reset();
  win.reset();
  // A win may have moved the index on, so it is put back before the scene loads.
  LevelHelper::SetLevelIndex(kLevelIndex);
  SceneHandler::LoadScene(SceneType::Game, "Test");
  Settle();
}

void LevelTest::Revive(services::EGOAcceptType payment) {
  // Takes the reason out and leaves `offer` empty for the next loss. With no offer noted, value()
  // throws.
  const services::LevelFailReason reason = std::exchange(offer, std::nullopt).value().failReason;
  // The blank screen has no button to close it, so it is hidden by hand. It is taken to be the
  // last one opened.
  ScreenManager::FindOpen(ScreenManager::OpenScreens().back())->HideScreen();
  EndGameOffer::RaiseUsed({.acceptType = payment, .failReason = reason}, std::nullopt, false);
}

gameplay::Vehicle* LevelTest::VehicleAt(gameplay::Coord coord) {
  const gameplay::Cell& cell = gameplay::GameManager::Get().GetActiveLevelHandler().Data().grid.At(coord);
  return cell.hasVehicle ? cell.vehicle.Get() : nullptr;
}

}  // namespace lark::test
