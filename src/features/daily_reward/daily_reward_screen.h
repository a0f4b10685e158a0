// The week of daily rewards, shown by the menu flow at the first visit of a day. Earlier days show as claimed, the
// day to claim glows, and later days wait closed. The claim button and the glowing day itself both claim.
#pragma once

#include <array>
#include <functional>

#include "engine/tween/tween.h"
#include "features/daily_reward/daily_reward_helper.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::features {

// One day of the week. Its button is the tile itself, named "Day1" to "Day7".
class DailyRewardItem : public Component {
 public:
  DailyRewardItem(kit::PlateView& plate, kit::ButtonView& button, Text& dayText, Image& picture, Image& contents,
                  Text& amount, Node& glow, Node& check, Component& pulse)
      : _plate(plate),
        _button(button),
        _dayText(dayText),
        _picture(picture),
        _contents(contents),
        _amount(amount),
        _glow(glow),
        _check(check),
        _pulse(pulse) {}

  // `diff` is the day's distance from the day to claim: below 0 claimed, above 0 still to come.
  void Prepare(int day, int diff, const DailyRewardItemData& data);
  // Plays the opening; `onComplete` runs at its end.
  void Claim(Action onComplete);
  kit::ButtonView& ClaimButton() const { return _button; }

 private:
  void ShowContents(bool isOpen);
  void ShowClaimed();
  void OnClaimEnd();

  kit::PlateView& _plate;
  kit::ButtonView& _button;
  Text& _dayText;
  Image& _picture;
  // Beside the amount on a closed gift box, so that "x1" says of what.
  Image& _contents;
  Text& _amount;
  Node& _glow;
  Node& _check;
  Component& _pulse;
  DailyRewardItemData _data;
  bool _isGiftBox = false;
  bool _isLife = false;
  Action _onClaimComplete;
  Tween _motion;
};

class DailyRewardScreen final : public OnCompleteScreen {
 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void OnClaimButtonClicked();

  std::array<DailyRewardItem*, DailyRewardHelper::kCalendarDays> _items{};
  kit::ButtonView* _claimButton = nullptr;
  int _dayIndexToClaim = 0;
  DailyRewardItemData _dataToClaim;
};

}  // namespace lark::features
