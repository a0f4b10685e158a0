/*
 * Shows the seven days as two rows of three and a wide last one, and lets the player claim the day
 * that is due. Prepare asks DailyRewardHelper for the calendar and the index, and gives each item
 * its distance from that index. A press on the due day or on the button below starts the item's
 * animation, records the claim and adds the reward straight away; the screen finishes when the
 * animation has ended.
 */
#include "features/daily_reward/daily_reward_screen.h"

#include <fmt/format.h>

#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/screens/sprite_library.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

using Rewards = DailyRewardHelper;

constexpr float kSpacing = 24;
// Three of these and the two gaps between them fill exactly the width of the last day below.
constexpr Vec2 kDaySize{(kit::kBodyWidth - 2 * kSpacing) / 3, 330};
constexpr Vec2 kLastDaySize{kit::kBodyWidth, 300};
// Short enough that the whole claim is over within a second, so the menu flow goes on as soon as it looks still.
constexpr float kPunchSeconds = 0.3f;
constexpr float kOpenSeconds = 0.25f;
constexpr float kShowSeconds = 0.3f;
constexpr const char* kSource = "daily_reward";

// The gift box shows until its day is claimed, and then what was in it.
Sprite PictureOf(const DailyRewardItemData& data, bool isOpen) {
  if (data.isGiftBox && !isOpen) return data.day == Rewards::kCalendarDays ? "rewards/gift_big" : "icons/gift";
  return SpriteLibraryHelper::GetSprite(data.reward.type);
}

DailyRewardItem& AddDay(UiParent parent, int day, Vec2 size, const Action& onTap) {
  kit::ButtonView& button = kit::Tappable(parent, fmt::format("Day{}", day), onTap, {.size = size});
  Node& face = button.Face();
  Image& glow = kit::Glow(face, {.size = size * 1.5f});
  kit::PlateView& plate = kit::Plate(face, kit::Tone::White, Stretch(), {.radius = 44, .lip = 14, .gloss = true});
  // Wide means more than one and a half times the height, which for the last day's 300 is a width
  // above 450. The day, picture and amount then stand side by side instead of one under another.
  const bool isWide = size.x > size.y * 1.5f;
  Text& dayText = AddText(plate, "", kit::Outlined(isWide ? 62 : 50, kit::Tone::White),
                          {.anchor = isWide ? Anchor::Left : Anchor::TopEdge,
                           .at = isWide ? Vec2{40, 4} : Vec2{0, -14},
                           .size = isWide ? Vec2{220, 90} : Vec2{-20, 70}});
  const Place picturePlace = isWide ? Place{.at = {0, 6}, .size = Vec2(230), .pivot = kCenterPivot}
                                    : Place{.at = {0, 8}, .size = Vec2(150), .pivot = kCenterPivot};
  Image& picture = AddImage(plate, {}, picturePlace);
  const float amountSize = isWide ? 72 : 56;
  Layout& line =
      kit::Row(plate, {.spacing = 6},
               {.anchor = isWide ? Anchor::Right : Anchor::Bottom, .at = isWide ? Vec2{-40, 4} : Vec2{0, 24}});
  Image& contents = AddImage(line, {}, {.size = Vec2(amountSize * 1.15f)});
  Text& amount = AddText(line, "", kit::Outlined(amountSize, kit::Tone::White), {.size = {0, amountSize * 1.3f}});
  Image& check = AddImage(
      plate, "icons/check",
      {.anchor = Anchor::BottomRight, .at = {-34, 40}, .size = Vec2(isWide ? 120 : 96), .pivot = kCenterPivot});
  Component& pulse = kit::Pulse(face, 0.04f);
  return button.GetNode().Add<DailyRewardItem>(plate, button, dayText, picture, contents, amount, glow.GetNode(),
                                               check.GetNode(), pulse);
}

}  // namespace

// The sign of diff decides the look. With index 2 due, days 1 and 2 get -2 and -1 and are green
// and checked, day 3 gets 0 and is gold and tappable, and the later days are blue.
void DailyRewardItem::Prepare(int day, int diff, const DailyRewardItemData& data) {
  _motion.Kill();
  _data = data;
  _isGiftBox = data.isGiftBox;
  _isLife = data.reward.type == InventoryItemType::UnlimitedLifeTimed;
  // Drops the callback of an earlier claim, whose motion was killed above and may not have reached
  // its end.
  _onClaimComplete = {};
  _dayText.SetText(fmt::format("Day {}", day));
  const std::string amount = InventoryHelper::GetAmountString(data.reward);
  // Lives and Currency1 show their amount as it is; other rewards get a prefix, as in "x3".
  _amount.SetText(_isLife || data.reward.type == InventoryItemType::Currency1 ? amount : "x" + amount);

  const bool isReady = diff == 0;
  _plate.SetTone(isReady ? kit::Tone::Gold : diff < 0 ? kit::Tone::Green : kit::Tone::Blue);
  _picture.SetSprite(PictureOf(data, diff < 0));
  ShowContents(diff < 0);
  _picture.GetNode().SetLocalScale(Vec3(1));
  _picture.SetColor(kWhite.WithAlpha(diff < 0 ? 0.55f : 1));
  _check.SetActive(diff < 0);
  _glow.SetActive(isReady);
  _button.SetInteractable(isReady);
  _pulse.SetEnabled(isReady);
}

// Only animates: the record and the inventory are the screen's business. The callback is kept
// until the motion ends.
void DailyRewardItem::Claim(Action onComplete) {
  _button.SetInteractable(false);
  _onClaimComplete = std::move(onComplete);
  AudioManager::PlayAudio(AudioType::DailyRewardClaim);
  Node& picture = _picture.GetNode();
  _motion = Tween(this).PunchScale(_button.Face(), Vec3(0.12f), kPunchSeconds);
  if (_isGiftBox) {
    // The lid comes off: the box shrinks away and the prize pops out of it.
    _motion = _motion.Scale(picture, Vec3(0.2f), kOpenSeconds).Ease(Ease::InBack).Then([this] {
      // Swapped while the picture is at a fifth of its size, so the change from box to prize is
      // hardly seen.
      _picture.SetSprite(PictureOf(_data, true));
      ShowContents(true);
    });
    _motion = _motion.Scale(picture, Vec3(_isLife ? 1.25f : 1.15f), kOpenSeconds).Ease(Ease::OutBack);
  }
  _motion.Then([this] { ShowClaimed(); }).Wait(kShowSeconds).OnComplete([this] { OnClaimEnd(); });
}

// A closed box hides its prize, so a small icon beside the amount tells what is inside. Once it is
// open, or when there is no box, the main picture shows the reward and the icon would repeat it.
void DailyRewardItem::ShowContents(bool isOpen) {
  const bool isHidden = _isGiftBox && !isOpen;
  _contents.GetNode().SetActive(isHidden);
  if (isHidden) _contents.SetSprite(SpriteLibraryHelper::GetSprite(_data.reward.type));
}

void DailyRewardItem::ShowClaimed() {
  _glow.SetActive(false);
  _plate.SetTone(kit::Tone::Green);
  _check.SetActive(true);
  kit::PopIn(_check);
}

// The callback is taken out before it is called, so it cannot run a second time.
void DailyRewardItem::OnClaimEnd() { Call(std::exchange(_onClaimComplete, {})); }

void DailyRewardScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Daily Reward", {}, {.tone = kit::Tone::Orange, .headroom = 120});
  kit::Caption(popup.body, "Come back every day for a new reward!");
  const Action claim = Bind(&DailyRewardScreen::OnClaimButtonClicked);
  Layout& grid = kit::Column(popup.body, {.spacing = kSpacing});
  for (int row = 0; row < 2; ++row) {
    Layout& days = kit::Row(grid, {.spacing = kSpacing});
    for (int column = 0; column < 3; ++column) {
      const int index = row * 3 + column;
      _items[static_cast<std::size_t>(index)] = &AddDay(days, index + 1, kDaySize, claim);
    }
  }
  // The loops fill indexes 0 to 5, which leaves the seventh for this one.
  _items.back() = &AddDay(grid, Rewards::kCalendarDays, kLastDaySize, claim);
  _claimButton = &kit::Button(popup.body, "Claim", kit::Tone::Green, claim);
}

void DailyRewardScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  const std::vector<DailyRewardItemData>& data = Rewards::GetDailyRewardItems();
  _dayIndexToClaim = Rewards::GetDailyRewardDayToClaim();
  // Kept from here on, so that the claim pays what the screen shows even if the configuration
  // changes while it is open.
  _dataToClaim = data.at(static_cast<std::size_t>(_dayIndexToClaim));
  for (int i = 0; i < Rewards::kCalendarDays; ++i) {
    _items[static_cast<std::size_t>(i)]->Prepare(i + 1, i - _dayIndexToClaim, data[static_cast<std::size_t>(i)]);
  }
  _claimButton->SetInteractable(true);
}

// Either button claims, once: the first press disables both.
void DailyRewardScreen::OnClaimButtonClicked() {
  // The state of the claim button doubles as the mark that the claim was made, also for taps on
  // the day itself.
  if (!IsScreenActive() || !_claimButton->IsSelfInteractable()) return;
  _claimButton->SetInteractable(false);
  _items[static_cast<std::size_t>(_dayIndexToClaim)]->Claim(Bind([this] { Finish(); }));
  // Does not wait for the animation, so leaving midway loses nothing. The helper takes the index
  // from 0, while the source detail below counts from 1: index 6 is reported as "7".
  Rewards::OnClaim(_dayIndexToClaim);
  InventoryHelper::AddInventoryItem(_dataToClaim.reward, kSource, std::to_string(_dayIndexToClaim + 1));
}

}  // namespace lark::features
