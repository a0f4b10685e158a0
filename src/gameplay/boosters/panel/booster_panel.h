// The looks of the generic booster panel: the bar with its buttons and pop-ups, and a progress slider.
#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "framework/scenes/singleton.h"
#include "framework/utility/banner_panel_position_fixer.h"
#include "gameplay/boosters/panel/booster_button.h"
#include "kit/views.h"

namespace lark::gameplay::booster_panel {

struct PanelEntry {
  BoosterData data;
  Sprite icon;
  std::string title;
  std::string instruction;
};

// At the bottom of a canvas; the buttons are named after their types. Answers the bar.
Node& AddBoosterPanel(Node& canvas, const std::vector<PanelEntry>& entries);

// Switches the bar off unless the configuration has opened the panel at this level.
class BoosterPanelPositionFixer : public BannerPanelPositionFixer {
 public:
  static bool IsBoosterPanelEnabled();

 private:
  bool ShouldShowPanel() const override { return IsBoosterPanelEnabled(); }
};

// How far the player has come towards a booster.
class BoosterSlider : public SceneSingleton<BoosterSlider> {
 public:
  static BoosterSlider& Add(UiParent parent, const Place& place);
  static Event<>& OnAwake();

  void UpdateSlider(float ratio);
  void UpdateText(std::string text);

 private:
  void OnCreate() override;
};

}  // namespace lark::gameplay::booster_panel
