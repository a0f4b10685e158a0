/*
 * Builds the settings popup once and brings it up to date in Prepare, from the live audio and
 * haptic switches and from where it was opened. The toggles write straight to the managers, so
 * there is nothing to save on closing. Home leads to the quit warning or directly to the quit
 * event, and quick taps on the version line reveal the build details.
 */
#include "menu/settings/settings_screen.h"

#include "engine/core/time.h"
#include "features/lives/life_adapters.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/haptic_manager.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/config/config_keys.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/version_helper.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "menu/feedback/feedback_popup.h"
#include "services/fail_warnings/fail_warning_helper.h"

namespace lark::menu {
namespace {

constexpr float kTapInterval = 0.3f;
constexpr int kTapsForInfo = 3;

// One toggle rules both sound effects and music; Prepare reads back only the audio switch, so the
// two must be changed together.
void SetSoundOn(bool isOn) {
  AudioManager::SetAudioOn(isOn);
  AudioManager::SetMusicOn(isOn);
}

void OpenHelpAndSupport() {
  FeedbackPopupParameters parameters("settings");
  parameters.hideBackground = true;
  ScreenManager::ShowScreen(ScreenType::FeedbackPopup, parameters);
}

}  // namespace

kit::ButtonView& SettingsButton(UiParent parent, SettingsScreenOpenSource source, const Place& place) {
  const auto open = [source] {
    ScreenManager::ShowScreen(ScreenType::SettingsScreen, SettingsScreenParameters(source));
  };
  return kit::IconButton(parent, "Settings", "glyphs/gear", kit::Tone::Blue, open, place);
}

void SettingsScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Settings", Closer());
  // The true given here is a placeholder until Prepare sets the real state.
  _sound = &kit::ToggleRow(popup.body, "glyphs/sound", "Sound", true, SetSoundOn);
  _vibration = &kit::ToggleRow(popup.body, "glyphs/vibration", "Vibration", true, HapticManager::SetEnabled);

  const Place wide{.size = {kit::kBodyWidth, 176}};
  kit::Button(popup.body, "Help & Support", kit::Tone::Blue, OpenHelpAndSupport,
              {.name = "Support", .icon = "glyphs/mail", .place = wide});
  auto& home = kit::Button(popup.body, "Home", kit::Tone::Red, Bind(&SettingsScreen::OnHomeButtonClick),
                           {.icon = "glyphs/home", .place = wide});
  _home = &home.GetNode();
  _heart = &AddImage(home.Face(), "icons/heart_broken", {.anchor = Anchor::Right, .at = {-36, 8}, .size = Vec2(110)})
                .GetNode();

  auto& info = kit::Tappable(popup.body, "Info", Bind(&SettingsScreen::OnInfoTriggerClicked), {.size = {600, 70}});
  AddText(info.Face(), "Gridlark " + VersionHelper::GetGameVersion().ToString(),
          kit::Plain(kit::kSmallSize, kit::kSoftInk), Stretch());
  _infoText =
      &kit::Caption(popup.body, fmt::format("Build {}\n{}", VersionHelper::Version(), KivoIdHelper::GetID())).GetNode();
  _infoText->SetActive(false);

  // The quit screen and the feedback form take the frame's place, rather than leave its edges showing.
  const auto showWhenOnTop = [&frame = popup.stack](ScreenType) {
    frame.SetActive(!ScreenManager::IsOpen(ScreenType::QuitScreen) &&
                    !ScreenManager::IsOpen(ScreenType::FeedbackPopup));
  };
  ScreenManager::OnScreenOpened().Subscribe(this, showWhenOnTop);
  ScreenManager::OnScreenClosed().Subscribe(this, showWhenOnTop);
}

void SettingsScreen::Prepare(const BaseScreenParameters& parameters) {
  const bool isInLevel = parameters.As<SettingsScreenParameters>().source == SettingsScreenOpenSource::Gameplay;
  // Home needs both a level in progress and the saga's start: with a start level of 10 it is
  // hidden in level 9 and shown from level 10.
  _home->SetActive(isInLevel && LevelHelper::GetLevelIndex() >= ConfigSystem::GetInt(ConfigKeys::SagaStartLevel));
  _heart->SetActive(features::LifeSystemAdapter::ShouldShowHearts());
  // The switches may have changed elsewhere since the last opening, so the rows are set from the
  // managers each time.
  _sound->SetOn(AudioManager::IsAudioOn());
  _vibration->SetOn(HapticManager::IsEnabled());
}

// The screen stays open: under the quit screen, or until the level's scene goes.
void SettingsScreen::OnHomeButtonClick() {
  if (services::FailWarningHelper::ShouldShowQuitWarning()) {
    ScreenManager::ShowScreen(ScreenType::QuitScreen);
  } else {
    GameEventHubHelper::TriggerEvent(GameEventType::Quit);
  }
}

void SettingsScreen::OnInfoTriggerClicked() {
  const double now = Time::Now();
  // The gap is measured from the previous tap, not from the first. Taps at 10.0, 10.2 and 10.4
  // count 1, 2, 3 and toggle the text; a tap at 10.8 instead of 10.4 would start again at 1.
  _pressCount = now - _lastPressedTime > kTapInterval ? 1 : _pressCount + 1;
  _lastPressedTime = now;
  if (_pressCount < kTapsForInfo) return;
  _infoText->SetActive(!_infoText->IsActive());
  // Without this a fourth quick tap would toggle the text straight back; now it takes three more.
  _pressCount = 0;
}

}  // namespace lark::menu
