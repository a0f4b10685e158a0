// The win-streak balloons outside their own screens: the strip on the level-won screen, the warning of the level-fail
// and quit screens, and the menu's button.
#pragma once

#include "engine/ui/rect_transform.h"
#include "features/level_won/success_screen_banner.h"
#include "kit/views.h"

namespace lark::features {

class WinStreakEventParticipantCount;
class WinStreakEventStageCount;

class WinStreakEventCompleteBanner final : public UiComponent, public ISuccessScreenBanner {
 public:
  // Start-up hook: the Day and Night strips, and the warnings' looks.
  static void DefineTemplates();

  void Build(Node& root, bool isNight);
  void Prepare() override;

 private:
  Node *_content = nullptr, *_passContent = nullptr;
  WinStreakEventParticipantCount* _participantCount = nullptr;
  WinStreakEventStageCount* _stageCount = nullptr;
};

// The side button of the menu: the countdown of the run or of the day, a dot when a stage can be joined, and the
// Night look once the Night stage is reached.
class WinStreakEventButton final : public Component {
 public:
  WinStreakEventButton(kit::ButtonView& button, kit::BadgeView& notification, Node& lock)
      : _button(button), _notification(notification), _lock(lock) {}

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTrigger(int secondsLeft);
  void UpdateNotification();
  void OnWinStreakButtonClicked();

  kit::ButtonView& _button;
  kit::BadgeView& _notification;
  Node& _lock;  // on the button until the event opens
  bool _isListening = false;
};

void AddWinStreakEventButton(UiParent parent);

}  // namespace lark::features
