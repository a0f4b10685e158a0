// The daily quests' screen: the star bar with its gifts, one row per quest of the day, stars for an ad, and the time
// left to the next list. A claim flies the row's stars into the bar, and every gift the bar passes opens on a panel
// of its own before its rewards are released. The rules are in daily_quest_helper.h.
#pragma once

#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "features/daily_quests/daily_quest_data.h"
#include "framework/rewards/reward_tiles.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::features {

class DailyQuestScreen;

// What a quest row and the reminder share: the wording, the progress and the stars.
struct DailyQuestRowLooks {
  RectTransform* row = nullptr;
  Text* description = nullptr;
  kit::BarView* progressBar = nullptr;
  Text* starReward = nullptr;
  Image* starIcon = nullptr;

  void Show(const DailyQuestItemData& data, int progress) const;
};
DailyQuestRowLooks AddDailyQuestRow(UiParent parent, const Place& place, float textWidth);

// One quest of the day, with its claim button.
class DailyQuestItem : public Component {
 public:
  DailyQuestItem(DailyQuestRowLooks looks, kit::ButtonView& claimButton) : looks(looks), _claimButton(claimButton) {}

  void Init(DailyQuestScreen& screen, const DailyQuestItemData& data, bool claimed);
  void ClaimItem();
  // Once the stars have left: the row gives way to those below it.
  void HideClaimed();
  const DailyQuestItemData& Data() const { return _data; }

  const DailyQuestRowLooks looks;

 private:
  kit::ButtonView& _claimButton;
  DailyQuestScreen* _screen = nullptr;
  DailyQuestItemData _data;
  bool _readyToClaim = false;
  bool _isClaimed = false;
  Tween _idle;
};

// A gift opening over the screen.
class DailyQuestRewardPanel : public Component {
 public:
  DailyQuestRewardPanel(Node& gift, RewardRowView& rewards, Text& title)
      : _gift(gift), _rewards(rewards), _title(title) {}

  void PrepareForPlay(int giftIndex, const std::vector<RewardData>& rewards);
  void Play();
  // Skips to the end.
  void Finish();
  void OnClaimEnd();

 private:
  Node& _gift;
  RewardRowView& _rewards;
  Text& _title;
  Tween _motion;
};

// Its type is ScreenType::DailyQuestScreen.
class DailyQuestScreen final : public BaseScreen {
 public:
  // Answers false while a claim is playing.
  bool TryClaimItem(DailyQuestItem& item);

 private:
  void Build(Node& root) override;
  void BuildStarBar(Node& body);
  void BuildRewardPanel(Node& root);
  void Prepare(const BaseScreenParameters& parameters) override;

  void OnClaim(int previousStars, int currentStars, DailyQuestItem* claimedItem);
  void FlyStars(int previousStars, int currentStars, DailyQuestItem* claimedItem);
  void OpenGift(int giftIndex);
  void SkipGifts();
  void RewardedButtonClicked();
  void UpdateRewardedAdButtonActivity();
  void SetCurrentStarCountText(float count);
  void FinishDailyQuest();
  void SetDailyQuestItemsPositions();
  void UpdateDailyQuestItemsPositions(const DailyQuestItem& claimedItem);
  void UpdateTimeLeft();
  void ShowGiftTooltip(int giftIndex);

  std::vector<DailyQuestItem*> _items;
  Node* _rows = nullptr;
  kit::BarView* _giftBar = nullptr;
  RectTransform* _starTarget = nullptr;
  std::vector<kit::ButtonView*> _giftButtons;
  kit::ButtonView* _rewardedButton = nullptr;
  Node* _levelLockPanel = nullptr;
  Text* _levelLockText = nullptr;
  Node* _timeLeft = nullptr;
  Text* _timeLeftText = nullptr;
  Node* _newTasks = nullptr;
  Text* _newTasksText = nullptr;
  kit::ButtonView* _backButton = nullptr;
  DailyQuestRewardPanel* _rewardPanel = nullptr;
  bool _claimPlaying = false;
  Tween _sequence;
};

}  // namespace lark::features
