// The win-streak balloons' tower: one step per win above the ground, the player's balloon at the step reached and the
// crowd of rivals beside it, over drifting clouds. Opened from the menu it only shows the run; after a counted win the
// balloons rise and the dropped rivals pop, and a prize step leads to the prize screen; after a lost run the player's
// balloon pops, and the screen leads to the menu or back to the level's end.
#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"
#include "features/win_streak_event/win_streak_event_adapter.h"
#include "features/win_streak_event/win_streak_event_data.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::inline engine {
class ScrollView;
}

namespace lark::features {

class WinStreakEventCharacter;
class WinStreakEventParticipantCount;
class WinStreakEventStageCount;

// One step of the tower: the rope up from the step below, its marker, and its prize.
class WinStreakEventScreenItem final : public UiComponent {
 public:
  static constexpr float kHeight = 300;

  void Build();
  void Prepare(int index, int currentIndex, bool isWin, bool isLose);
  void PlayRiseAnimation();

 private:
  int _index = 0;
  Node *_numberBadgeSlider = nullptr, *_numberBadge = nullptr, *_levelDotLine = nullptr, *_activeBadge = nullptr;
  Node *_rope = nullptr, *_ground = nullptr;
  Text *_numberTextSlider = nullptr, *_numberText = nullptr;
  RectTransform* _ropeFill = nullptr;
  Node *_rewardObject1 = nullptr, *_rewardObject2 = nullptr, *_currentRewardObject = nullptr;
  float _slider = 0;
  void SetSlider(float value);
};

// How many balloons each row of the crowd holds, from the back row to the front one, for a crowd beside the rope in a
// canvas this wide. The back row takes what does not fill a whole row.
std::vector<int> CrowdRows(int balloons, float canvasWidth);

class WinStreakEventScreen final : public BaseScreen {
 public:
  explicit WinStreakEventScreen(EventStage stage) : _eventStage(stage) {}

 private:
  void Build(Node& root) override;
  void PrepareOnce() override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void LateUpdate() override;

  void Rebuild();
  void SetInitialPosition(bool isFirstOpen);
  void InstantiateCharacters(WinStreakEventScreenOpenType openType);
  void PlayWinAnimation(Action onComplete);
  void PlayLoseAnimation();
  void UpdateEventTexts(bool isWin, bool isLose);
  void OnTrigger(int secondsLeft);
  void ExitButtonClick();
  float ItemBottom(int index) const;

  EventStage _eventStage;
  ScrollView* _scroll = nullptr;
  RectTransform *_content = nullptr, *_steps = nullptr, *_characterParent = nullptr;
  std::vector<WinStreakEventScreenItem*> _items;      // from the ground up
  std::vector<WinStreakEventCharacter*> _characters;  // the player first
  RectTransform *_cloudsParent = nullptr, *_cloudsMidParent = nullptr, *_cloudsFrontParent = nullptr;
  WinStreakEventParticipantCount* _participantCount = nullptr;
  WinStreakEventStageCount* _stageCount = nullptr;
  Node *_eventCompleteText = nullptr, *_eventFailedText = nullptr, *_eventActivatedText = nullptr;
  Node* _counters = nullptr;
  Text *_timerText = nullptr, *_activatedText = nullptr;
  Node *_exitButton = nullptr, *_tapToContinueButton = nullptr;
  int _winCount = 0;
  bool _isPrepared = false;
  Action _flowComplete;
  SceneType _sceneAfterEnd = SceneType::None;
  WinStreakEventScreenOpenType _openType = WinStreakEventScreenOpenType::Normal;
};

}  // namespace lark::features
