// The menu's way to the daily quests, with a badge while a quest waits to be claimed, and a pointing hand once, at the
// quests' open level.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::features {

class DailyQuestButton : public Component {
 public:
  DailyQuestButton(kit::ButtonView& button, kit::BadgeView& notification, Node& tutorialHand, Node& lock)
      : _button(button), _notification(notification), _tutorialHand(tutorialHand), _lock(lock) {}

  // The side button "DailyQuest".
  static void Create(UiParent parent);

 private:
  void OnCreate() override;
  void OpenDailyQuestScreen();
  void UpdateTutorialHand();
  void OnNotificationChange();

  kit::ButtonView& _button;
  kit::BadgeView& _notification;
  Node& _tutorialHand;
  Node& _lock;
};

}  // namespace lark::features
