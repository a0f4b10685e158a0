/*
 * Joins a click on a two-picture button to a setting through a getter and a setter. Subclasses
 * hand both to Prepare as they are created; a click writes the opposite of the current state and
 * then reads it back for the picture.
 */
#include "menu/settings/legacy_toggles.h"

#include "framework/audio/audio_manager.h"
#include "framework/audio/haptic_manager.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager_old.h"

namespace lark::menu::legacy {

SettingsScreenButton::SettingsScreenButton(Node& enabledState, Node& disabledState)
    : _enabledState(enabledState), _disabledState(disabledState) {
  onClick.Subscribe(this, &SettingsScreenButton::OnClick);
}

void SettingsScreenButton::Prepare(std::function<bool()> getState, std::function<void(bool)> setState) {
  _getState = std::move(getState);
  _setState = std::move(setState);
  RefreshState();
}

void SettingsScreenButton::RefreshState() {
  if (_getState) SetState(_getState());
}

// Changes the pictures only; the setting itself is written by OnClick.
void SettingsScreenButton::SetState(bool isOn) {
  _enabledState->SetActive(isOn);
  _disabledState->SetActive(!isOn);
}

void SettingsScreenButton::OnClick() {
  if (!_getState || !_setState) return;
  Log::Info("isEnabled");
  AudioManager::PlayAudio(AudioType::Button);
  _setState(!_getState());
  // Reading the state again, instead of assuming the flip worked, keeps the picture true to a
  // setter that refused or changed the value.
  RefreshState();
}

// Both read the live switch, since the settings screen changes that one alone.
void SoundButton::OnCreate() {
  Prepare(AudioManager::IsAudioOn, [](bool isOn) {
    PersistenceManagerOld::SetSoundEnabled(isOn);
    AudioManager::SetAudioOn(isOn);
  });
}

void HapticsButton::OnCreate() {
  Prepare(HapticManager::IsEnabled, [](bool isOn) {
    PersistenceManagerOld::SetHapticsEnabled(isOn);
    HapticManager::SetEnabled(isOn);
  });
}

}  // namespace lark::menu::legacy
