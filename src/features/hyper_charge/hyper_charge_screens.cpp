/*
 * Fills the shared power-up views with the hyper-charge's texts, look and numbers, which are read
 * from the helper when a screen is prepared. For the menu it supplies two decisions: what the
 * button shows before it fills, and whether the play button holds back its glow. Both the button
 * and the play button get the same kMenuRules, so they cannot disagree.
 */
#include "features/hyper_charge/hyper_charge_screens.h"

#include "features/hyper_charge/hyper_charge_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "services/fail_warnings/warning_views.h"

namespace lark::features {
namespace {

using Helper = HyperChargeHelper;

const PowerUpLook kLook{"Hypercharge", "icons/hypercharge", kit::Tone::Purple};

}  // namespace

// ---- The information pop-up ----

void HyperChargeScreen::Build(Node& root) {
  _view = BuildPowerUpInfo(root, kLook, Bind(&HyperChargeScreen::ContinueButtonClicked),
                           Bind(&HyperChargeScreen::ExitButtonClicked), Closer("lock"));
}

void HyperChargeScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  const bool isActive = Helper::IsHyperChargeActive();
  // Takes the capped count, so a bar that has long been full stays at 12 of 12.
  _view.Show(Helper::IsOpen(), Helper::WinCount(), Helper::kMaxWinCount);
  _view.lockText->SetText(fmt::format("Hypercharge will unlock at Level {}!", Helper::OpenLevel()));
  _view.activationInfo->SetActive(!isActive);
  _view.infoText->SetText(isActive ? "Hypercharge is active until you fail!"
                                   : "Beat 12 levels to activate the Hypercharge!");
}

// ---- The activation ----

void HyperChargeActivationScreen::Build(Node& root) {
  _view = &PowerUpActivationView::Build(root, kLook, "Hypercharge is active until you <color=#ff0044>fail!</color>",
                                        Bind(&HyperChargeActivationScreen::ContinueButtonClicked));
}

void HyperChargeActivationScreen::PrepareOnce() { AudioManager::PlayAudio(AudioType::HyperchargeActivationScreenOpen); }

void HyperChargeActivationScreen::ContinueButtonClicked() {
  // The completion goes to the flight, not to the hiding of the screen, so the flow waits until
  // the power-up has landed.
  _view->FlyToPlayButton(Bind(&OnCompleteScreen::TriggerOnComplete));
  HideScreen("continue");
}

// ---- The menu ----

namespace {

// Gives the count at which the button starts, or no value when it starts as active. After a win it
// is one behind, so that the fill has something to add: a count of 5 starts at 4.
std::optional<int> ShownOnStart(bool isAfterWin) {
  if (LevelHelper::GetLevelIndex() <= Helper::OpenLevel()) return 0;
  const int count = Helper::CumulativeWinCount();
  // After a win a count of exactly 12 does not pass as active yet: the button starts at 11, fills,
  // and then the activation follows. At 13, or at 12 without a win, it is active from the start.
  const bool isActive = isAfterWin ? count > Helper::kMaxWinCount : count >= Helper::kMaxWinCount;
  if (isActive) return std::nullopt;
  // The lower bound keeps a count of 0 after a win from giving -1.
  return std::max(Helper::WinCount() - (isAfterWin ? 1 : 0), 0);
}

// The play button lights up in the visit in which the count reached twelve only once the activation has flown to it.
bool PlayButtonWaits(bool) { return Helper::CumulativeWinCount() == Helper::kMaxWinCount; }

const PowerUpMenuRules kMenuRules{.rules = &Helper::Rules,
                                  .shownOnStart = &ShownOnStart,
                                  .playButtonWaits = &PlayButtonWaits,
                                  .infoScreen = ScreenType::HyperChargeScreen};

}  // namespace

void AddHyperChargeButton(UiParent parent) { PowerUpButton::Add(parent, "HyperCharge", kLook, kMenuRules); }

// The button's picture, full and active.
void DefineHyperChargeWarningViews() {
  const auto addPicture = [](RectTransform& square) {
    AddImage(square, kLook.icon, {.at = {0, 24}, .size = square.Size() * 0.8f});
    kit::BarView& bar = kit::ProgressBar(square, kLook.tone,
                                         {.anchor = Anchor::Bottom, .size = {square.Width(), square.Height() * 0.2f}});
    bar.SetValue(1);
    bar.label.SetText(PowerUpButton::kActiveText);
  };
  // The same type name that Rules() sets as warningType, which ties these looks to the
  // hyper-charge's warnings; the two must stay equal.
  services::DefineWarningViews(Helper::kWarningType, addPicture, "Your Hypercharge will end!");
}

void AddHyperChargeToPlayButton(Node& playButton) {
  PowerUpPlayButtonExtension::Add(playButton, Rgb(0xc08cff), 16, kMenuRules);
}

}  // namespace lark::features
