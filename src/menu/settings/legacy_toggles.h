// The switches of the first builds' settings panel: a plain button that shows one of two pictures. The sound and
// vibration ones also keep the preferences of those builds in step.
#pragma once

#include <functional>

#include "engine/ui/button.h"

namespace lark::menu::legacy {

class SettingsScreenButton : public Button {
 public:
  SettingsScreenButton(Node& enabledState, Node& disabledState);

  // Until this is called, a click does nothing and neither picture is switched.
  void Prepare(std::function<bool()> getState, std::function<void(bool)> setState);
  void RefreshState();
  void SetState(bool isOn);

 private:
  void OnClick();

  Ref<Node> _enabledState, _disabledState;
  std::function<bool()> _getState;
  std::function<void(bool)> _setState;
};

class SoundButton : public SettingsScreenButton {
 public:
  using SettingsScreenButton::SettingsScreenButton;

 private:
  void OnCreate() override;
};

class HapticsButton : public SettingsScreenButton {
 public:
  using SettingsScreenButton::SettingsScreenButton;

 private:
  void OnCreate() override;
};

}  // namespace lark::menu::legacy
