#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::features {

// The menu's way into the race: the invitation, the standings or the final standings, whichever is due. Its dot says
// that a race can be joined, and during a race its label counts down to the end. It hides itself while the race is
// switched off.
class LevelRaceButton : public Component {
 public:
  LevelRaceButton(kit::ButtonView& button, kit::BadgeView& notification, Node& lock)
      : _button(button), _notification(notification), _lock(lock) {}

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateNotification();
  void OnClick();

  kit::ButtonView& _button;
  kit::BadgeView& _notification;
  Node& _lock;
};

// The side button "LevelRace".
void AddLevelRaceButton(UiParent parent);

}  // namespace lark::features
