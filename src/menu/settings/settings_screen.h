// Sound and vibration, help, and in a level the way home.
#pragma once

#include "engine/ui/rect_transform.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::menu {

enum class SettingsScreenOpenSource { Menu = 0, Gameplay = 1 };

struct SettingsScreenParameters : BaseScreenParameters {
  explicit SettingsScreenParameters(SettingsScreenOpenSource source) : source(source) {}

  SettingsScreenOpenSource source;
};

// The gear, named "Settings", for the menu and the HUD.
kit::ButtonView& SettingsButton(UiParent parent, SettingsScreenOpenSource source, const Place& place);

class SettingsScreen : public BaseScreen {
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;

  void OnHomeButtonClick();
  void OnInfoTriggerClicked();

  kit::ToggleView* _sound = nullptr;
  kit::ToggleView* _vibration = nullptr;
  Node* _home = nullptr;
  Node* _heart = nullptr;
  Node* _infoText = nullptr;
  double _lastPressedTime = 0;
  int _pressCount = 0;
};

}  // namespace lark::menu
