// The wheel of luck's screen: the wheel with its eight slots, the ticket count, a spin for an ad and one for a ticket,
// and the panel that offers the won reward once, or twice for a second ad.
//
// Ready (spins usable) > spinning (nothing usable) > result shown (claims and the way out usable) > ready again. The
// reward was granted when the spin was paid and is shown as it is claimed; a reward left unclaimed is shown as the
// screen closes.
#pragma once

#include <array>
#include <optional>

#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "features/fortune_wheel/fortune_wheel_manager.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::services {
enum class AdShowResult;
}

namespace lark::features {

// One slot: its reward's picture and amount, turned to the slot's place on the wheel.
class FortuneWheelItem final : public Component {
 public:
  static FortuneWheelItem& Create(UiParent wheel, int slot);

  // Throws for a kind of reward that a slot cannot show.
  void Init(const FortuneWheelItemData& data);
  const FortuneWheelItemData& Data() const { return _data; }
  Sprite GetSprite() const;
  // Clockwise from the top, as the wheel stands still.
  float SlotDegrees() const { return _degrees; }

 private:
  FortuneWheelItemData _data;
  Image* _image = nullptr;
  Text* _text = nullptr;
  float _degrees = 0;
};

// "100" for coins, "x2" for the other kinds.
std::string WheelRewardText(RewardData reward);

class FortuneWheelScreen final : public BaseScreen {
 public:
  static constexpr float kSpinSeconds = 4.5f;
  static constexpr float kWholeTurns = 3;
  static constexpr float kLandingSpread = 15;  // degrees either way of the slot's middle

  // How far the wheel turns, clockwise, to bring a slot now `slotDegrees` clockwise of the top back to it, `spread`
  // degrees short or beyond.
  static float SpinDegrees(float slotDegrees, float spread);

  void UpdateTicketCount();
  void RewardedSpinClicked();
  void TicketedSpinClicked();
  void SpinUntil(int targetRewardId);
  void NormalClaimButtonClicked();
  void DoubleClaimButtonClicked();
  void CloseButtonClicked();

  void HideScreen(std::string_view source = {}) override;

 private:
  void Build(Node& root) override;
  void BuildWheel(Node& stage);
  void BuildResultPanel(Node& root);
  void Prepare(const BaseScreenParameters& parameters) override;

  void SetSpinsUsable(bool usable);
  void SetClaimsUsable(bool usable);
  void OnRewardedSpinAnswer(int id, services::AdShowResult result);
  void OnDoubleClaimAnswer(services::AdShowResult result);
  void TurnWheel(float degrees);
  void ShowResult();
  // Flies the reward to its counter on this screen when it has one, then runs `finish`.
  void FlyReward(Action finish);
  // Shows what the spin has granted, and makes the wheel ready again.
  void Finish();

  RectTransform* _wheel = nullptr;
  Node* _pointer = nullptr;
  std::array<FortuneWheelItem*, FortuneWheelData::kSlotCount> _items{};
  Node *_ticketBar = nullptr, *_spinButtons = nullptr, *_levelLockPanel = nullptr;
  Text *_ticketText = nullptr, *_levelLockText = nullptr;
  kit::ButtonView *_rewardedSpinButton = nullptr, *_ticketedSpinButton = nullptr, *_exitButton = nullptr;
  kit::CounterView* _coins = nullptr;

  Node* _resultPanel = nullptr;
  CanvasGroup* _resultGroup = nullptr;
  Image* _resultImage = nullptr;
  Text* _resultText = nullptr;
  kit::ButtonView *_x1ClaimButton = nullptr, *_x2ClaimButton = nullptr;

  bool _readyToSpin = true;
  float _wheelDegrees = 0;  // clockwise
  Tween _spinSequence;
  FortuneWheelItem* _targetItem = nullptr;
  // The spin whose reward is still hidden.
  std::optional<FortuneWheelSpin> _rewardCache;
};

}  // namespace lark::features
