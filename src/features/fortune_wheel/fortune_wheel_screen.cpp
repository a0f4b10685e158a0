/*
 * Builds the wheel of luck and carries a spin from payment to claim. A click draws a slot id and
 * pays for it through FortuneWheelManager; SpinUntil then turns the wheel to that slot, so the
 * animation has no say in what is won. The paid spin waits in _rewardCache until Finish,
 * HideScreen or a late ad answer moves it out into Claim, and emptying the cache is what stops a
 * second claim. _readyToSpin guards the spin clicks, while SetSpinsUsable and SetClaimsUsable only
 * switch buttons. Build must come before Prepare, which fills the slots and resets this state.
 */
#include "features/fortune_wheel/fortune_wheel_screen.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "framework/audio/audio_manager.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/rewards/reward_flights.h"
#include "framework/screens/sprite_library.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/skip_ad_tracker.h"
#include "services/shop/shop_buttons.h"

namespace lark::features {
namespace {

using services::AdManagerAdapter;
using services::AdShowResult;
using enum InventoryItemType;

constexpr float kWheelSize = 1000;
// With eight slots this is 45 degrees. A border lies 22.5 from a slot's middle, so a
// kLandingSpread of 15 still stops the wheel 7.5 degrees inside the slot.
constexpr float kSlotDegrees = 360.0f / FortuneWheelData::kSlotCount;
constexpr float kResultPause = 0.2f, kResultFade = 0.2f, kFinishDelay = 0.1f;
constexpr float kPointerKick = 14, kPointerKickSeconds = 0.18f;
constexpr int kFlyingCoins = 10;

// A kind admitted here without a target in FlyReward, as the boosters are, is still claimed but
// gets no flight.
bool IsSlotReward(InventoryItemType type) {
  return type == Currency1 || type == Booster1 || type == Booster2 || type == WheelSpinTicket;
}

}  // namespace

// Slots and the result panel both take their text from here, so a prize reads the same in either
// place.
std::string WheelRewardText(RewardData reward) {
  return reward.type == Currency1 ? std::to_string(reward.amount) : "x" + std::to_string(reward.amount);
}

FortuneWheelItem& FortuneWheelItem::Create(UiParent wheel, int slot) {
  // The slot hangs from the wheel's middle, so that turning it about its foot puts it in its place.
  RectTransform& rect =
      AddRect(wheel, fmt::format("Slot{}", slot), {.size = {250, kWheelSize * 0.41f}, .pivot = Vec2(0.5f, 0)});
  auto& item = rect.GetNode().Add<FortuneWheelItem>();
  // Slot 2 gets 90 degrees. A positive z turn runs counterclockwise, hence the minus below. This
  // angle stays fixed; SpinUntil adds the wheel's own turn to it.
  item._degrees = slot * kSlotDegrees;
  rect.GetNode().SetLocalEuler({0, 0, -item._degrees});
  item._image = &AddImage(rect, {}, {.anchor = Anchor::Top, .at = {0, -28}, .size = Vec2(150)});
  item._text = &AddText(rect, "", kit::Outlined(62), {.anchor = Anchor::Top, .at = {0, -184}, .size = {230, 80}});
  return item;
}

void FortuneWheelItem::Init(const FortuneWheelItemData& data) {
  // Checked before anything is stored, so a refused reward leaves the slot as it was.
  Require(IsSlotReward(data.reward.type), "A wheel slot cannot show {}", EnumName(data.reward.type));
  _data = data;
  _image->SetSprite(SpriteLibraryHelper::GetSprite(data.reward.type));
  _text->SetText(WheelRewardText(data.reward));
}

Sprite FortuneWheelItem::GetSprite() const { return _image->GetSprite(); }

// A slot at 90 needs 270 more to reach the top, which gives 3 * 360 + 270 = 1350 plus the spread.
// The inner fmod allows for angles beyond a full turn: 1445 counts as 5 and needs 355. The outer
// one turns 360 into 0, so a slot already at the top gets the three whole turns and not a fourth.
float FortuneWheelScreen::SpinDegrees(float slotDegrees, float spread) {
  const float toTop = std::fmod(360 - std::fmod(slotDegrees, 360.0f), 360.0f);
  return kWholeTurns * 360 + (toTop < 0 ? toTop + 360 : toTop) + spread;
}

void FortuneWheelScreen::Build(Node& root) {
  Layout& column = kit::Overlay(root);
  kit::Headline(column, "Wheel of Luck");
  RectTransform& stage = AddRect(column, "Stage", {.size = {kWheelSize + 80, kWheelSize + 190}});
  BuildWheel(stage.GetNode());

  _ticketText = &kit::Pill(column, "", kit::Tone::Purple, {.size = {320, 96}});
  _ticketBar = &kit::Holder(*_ticketText);
  AddImage(*_ticketBar, "icons/wheel_ticket", {.anchor = Anchor::Left, .at = {-30, 0}, .size = Vec2(130)});
  // Its alpha hides the bar behind a result while the node stays active, as FlyReward needs it to
  // be to use it as a target.
  _ticketBar->Add<CanvasGroup>();
  kit::Spacer(column, 24);

  Layout& buttons = kit::Row(column, {.spacing = kit::kGap});
  _spinButtons = &buttons.GetNode();
  _rewardedSpinButton = &services::RewardedAdButton(buttons, "Spin", Bind(&FortuneWheelScreen::RewardedSpinClicked),
                                                    {.place = {.size = kit::kHalfButtonSize}});
  _ticketedSpinButton =
      &kit::Button(buttons, "Spin", kit::Tone::Purple, Bind(&FortuneWheelScreen::TicketedSpinClicked),
                   {.name = "Ticket", .icon = "icons/wheel_ticket", .place = {.size = kit::kHalfButtonSize}});
  _levelLockText = &kit::Pill(column, "", kit::Tone::Ink, {.size = {kit::kBodyWidth, 150}});
  _levelLockPanel = &kit::Holder(*_levelLockText);

  BuildResultPanel(root);
  _coins = &services::AddCornerCoinCounter(root);
  // The callback writes to the ticket text and the ticket button, so it is registered after both
  // exist.
  InventoryHelper::RegisterTracker(this, WheelSpinTicket, [this](int) { UpdateTicketCount(); });
  // One button serves both states: SetSpinsUsable and SetClaimsUsable each switch it, so whichever
  // runs last decides.
  _exitButton = &kit::CloseButton(root, Bind(&FortuneWheelScreen::CloseButtonClicked),
                                  {.anchor = Anchor::TopRight, .at = {-40, -80}});
}

void FortuneWheelScreen::BuildWheel(Node& stage) {
  AddImage(stage, "fortune_wheel/stand", {.anchor = Anchor::Bottom, .size = {600, 275}});
  // The stage is 1190 high, 595 to either side of its centre. 95 + 500 = 595 puts the wheel's top
  // at the stage's top edge and leaves 190 below the wheel.
  const float middle = 95;  // above the stage's centre, leaving the stand its room
  kit::Glow(stage, {.at = {0, middle}, .size = Vec2(kWheelSize + 120)});
  _wheel = &AddRect(stage, "Wheel", {.at = {0, middle}, .size = Vec2(kWheelSize)});
  AddImage(*_wheel, "fortune_wheel/wheel", Stretch());
  // The index fixes the place on the wheel, and Prepare fills the slots in the same order from the
  // manager's data.
  for (int slot = 0; slot < FortuneWheelData::kSlotCount; ++slot)
    _items[slot] = &FortuneWheelItem::Create(*_wheel, slot);
  // The pivot, four fifths of the way up, is the point that the kick in TurnWheel turns it about,
  // so the lower end swings furthest.
  _pointer = &AddImage(stage, "fortune_wheel/pointer",
                       {.at = {0, middle + kWheelSize / 2 - 30}, .size = {130, 180}, .pivot = Vec2(0.5f, 0.8f)})
                  .GetNode();
}

void FortuneWheelScreen::BuildResultPanel(Node& root) {
  RectTransform& panel = AddRect(root, "Result", Stretch());
  _resultPanel = &panel.GetNode();
  _resultGroup = &_resultPanel->Add<CanvasGroup>();
  kit::Dimmer(panel);
  Layout& column = kit::Column(panel, {.spacing = kit::kGap});
  kit::Headline(column, "You won!");
  RectTransform& burst = kit::Sunburst(column, {.size = Vec2(560)});
  _resultImage = &AddImage(burst, {}, {.size = Vec2(300)});
  kit::Sparkles(burst, Vec2(520));
  _resultText = &AddText(column, "", kit::Outlined(120, kit::Tone::Gold));
  kit::Spacer(column, 30);
  _x2ClaimButton = &services::RewardedAdButton(column, "Claim x2", Bind(&FortuneWheelScreen::DoubleClaimButtonClicked),
                                               {.name = "Double"});
  _x1ClaimButton = &kit::LinkButton(column, "Claim", Bind(&FortuneWheelScreen::NormalClaimButtonClicked), {}, kWhite);
}

void FortuneWheelScreen::Prepare(const BaseScreenParameters&) {
  const int openLevel = ConfigSystem::GetInt(ConfigKeys::FortuneWheel_OpenLevel);
  // With an open level of 10, index 9 is locked and index 10 is open.
  const bool isLocked = LevelHelper::GetLevelIndex() < openLevel;
  _levelLockPanel->SetActive(isLocked);
  _levelLockText->SetText(fmt::format("Wheel of Luck will unlock at Level {}!", openLevel));
  _ticketBar->SetActive(!isLocked);
  _spinButtons->SetActive(!isLocked);

  const FortuneWheelData wheel = FortuneWheelManager::GetData();
  for (int slot = 0; slot < FortuneWheelData::kSlotCount; ++slot) _items[slot]->Init(wheel.data[slot]);

  // Has to be set before UpdateTicketCount below, which would otherwise leave the ticket button
  // off.
  _readyToSpin = true;
  _rewardCache.reset();
  _resultPanel->SetActive(false);
  _ticketBar->Get<CanvasGroup>().SetAlpha(1);
  _exitButton->SetInteractable(true);
  _rewardedSpinButton->SetInteractable(true);
  UpdateTicketCount();
}

void FortuneWheelScreen::UpdateTicketCount() {
  const int tickets = FortuneWheelManager::TicketCount();
  _ticketText->SetText(std::to_string(tickets));
  // The inventory tracker may lead here in mid-spin; the count is then refreshed, but _readyToSpin
  // keeps the button off.
  _ticketedSpinButton->SetInteractable(_readyToSpin && tickets > 0);
}

// Leaves _readyToSpin alone, which callers set themselves. The ticket button also needs a ticket
// in hand, so usable alone does not turn it on.
void FortuneWheelScreen::SetSpinsUsable(bool usable) {
  _rewardedSpinButton->SetInteractable(usable);
  _ticketedSpinButton->SetInteractable(usable && FortuneWheelManager::TicketCount() > 0);
  _exitButton->SetInteractable(usable);
}

void FortuneWheelScreen::RewardedSpinClicked() {
  if (!_readyToSpin) return;
  _readyToSpin = false;
  // Drawn before the ad is shown, so that the id reported with the ad is the one paid for and
  // landed on afterwards.
  const int id = FortuneWheelManager::SelectResultId(true);
  SetSpinsUsable(false);
  AdManagerAdapter::ShowRewardedAd({FortuneWheelManager::kSource, std::to_string(id)},
                                   Bind([this, id](AdShowResult result) { OnRewardedSpinAnswer(id, result); }));
}

void FortuneWheelScreen::OnRewardedSpinAnswer(int id, AdShowResult result) {
  // Nothing has been paid yet, so a failed ad only has to give the buttons back. Any other result
  // counts as a watched ad.
  if (result == AdShowResult::Failed) {
    _readyToSpin = true;
    SetSpinsUsable(true);
    return;
  }
  _rewardCache = FortuneWheelManager::PayRewardedSpin(id);
  // The ad was watched; should the screen have gone meanwhile, the reward is simply shown.
  if (!IsScreenActive()) return FortuneWheelManager::Claim(*std::exchange(_rewardCache, std::nullopt));
  SpinUntil(id);
}

void FortuneWheelScreen::TicketedSpinClicked() {
  if (!_readyToSpin || FortuneWheelManager::TicketCount() <= 0) return;
  const int id = FortuneWheelManager::SelectResultId(false);
  _readyToSpin = false;
  SetSpinsUsable(false);
  // An empty result means that no ticket was taken, and the screen returns to where it was before
  // the click.
  _rewardCache = FortuneWheelManager::TryPayTicketSpin(id);
  if (!_rewardCache) {
    _readyToSpin = true;
    return SetSpinsUsable(true);
  }
  // Shows the count without the spent ticket; the button stays off, as _readyToSpin is false.
  UpdateTicketCount();
  SpinUntil(id);
}

void FortuneWheelScreen::SpinUntil(int targetRewardId) {
  // Looks the slot up by the id in its data, which need not equal its index in _items.
  const auto found = std::ranges::find_if(_items, [&](const auto* item) { return item->Data().id == targetRewardId; });
  Require(found != _items.end(), "The wheel has no slot {}", targetRewardId);
  _targetItem = *found;
  SetSpinsUsable(false);

  const float spread = Random().Range(-kLandingSpread, kLandingSpread);
  const float from = _wheelDegrees;
  // The slot's own angle plus the wheel's turn is where the slot stands now. From 1355, left by a
  // spread of 5, slot 2 stands at 1445 and the turn is 1435, ending at 2790, which is 270 past
  // whole turns and brings 90 to the top. Earlier spreads therefore do not add up.
  const float to = from + SpinDegrees(_targetItem->SlotDegrees() + from, spread);
  // Kept in a member so that HideScreen can kill it before a later step touches the closed screen.
  _spinSequence = Tween(this)
                      .Then([] { AudioManager::PlayAudio(AudioType::FortuneWheelSpin); })
                      .Value(from, to, kSpinSeconds, [this](float degrees) { TurnWheel(degrees); })
                      .Ease(Ease::OutQuad)
                      .Wait(kResultPause)
                      .Then([this] { ShowResult(); })
                      .Fade(*_resultGroup, 1, kResultFade)
                      .Then([this] {
                        // The spin buttons come on here under the panel, but their clicks return
                        // at once until Finish sets _readyToSpin.
                        SetSpinsUsable(true);
                        SetClaimsUsable(true);
                      });
}

void FortuneWheelScreen::TurnWheel(float degrees) {
  // The pointer kicks each time a border between two slots passes under it.
  const auto border = [](float at) { return std::floor((at + kSlotDegrees / 2) / kSlotDegrees); };
  // Slot middles lie at multiples of 45, so borders lie at 22.5, 67.5 and so on: 22 gives 0 and 23
  // gives 1. Several borders crossed in one step make a single kick.
  if (border(degrees) != border(_wheelDegrees)) {
    Tween(this).Punch(Channel::LocalRotation(*_pointer), Vec3(0, 0, kPointerKick), kPointerKickSeconds);
  }
  // Stored only after the comparison, which needs the previous angle. It is not wrapped at 360, so
  // the next spin goes on from here.
  _wheelDegrees = degrees;
  _wheel->GetNode().SetLocalEuler({0, 0, -degrees});
}

void FortuneWheelScreen::ShowResult() {
  const RewardData reward = _targetItem->Data().reward;
  _resultImage->SetSprite(_targetItem->GetSprite());
  _resultText->SetText(WheelRewardText(reward));
  // Made transparent before it is activated, so that the panel does not flash up at full strength
  // ahead of the fade.
  _resultGroup->SetAlpha(0);
  _resultPanel->SetActive(true);
  // The panel's claims stand where the ticket count is; it comes back as the reward flies off.
  _ticketBar->Get<CanvasGroup>().SetAlpha(0);
  SetClaimsUsable(false);
  AudioManager::PlayAudio(AudioType::FortuneWheelClaim);
}

void FortuneWheelScreen::SetClaimsUsable(bool usable) {
  _x1ClaimButton->SetInteractable(usable);
  _x2ClaimButton->SetInteractable(usable);
  // Leaving in the middle of a claim could cost the second share.
  _exitButton->SetInteractable(usable);
}

void FortuneWheelScreen::NormalClaimButtonClicked() {
  // Off before the flight starts, so a second tap cannot start another claim.
  SetClaimsUsable(false);
  FlyReward(Bind([this] { Finish(); }));
}

void FortuneWheelScreen::DoubleClaimButtonClicked() {
  SetClaimsUsable(false);
  const int id = _targetItem->Data().id;
  AdManagerAdapter::ShowRewardedAd({FortuneWheelManager::kDoubleSource, std::to_string(id)},
                                   Bind(&FortuneWheelScreen::OnDoubleClaimAnswer));
}

void FortuneWheelScreen::OnDoubleClaimAnswer(AdShowResult result) {
  // FlyReward and the grant below both read the cache, so an answer that finds it empty must stop
  // here.
  if (!IsScreenActive() || !_rewardCache) return;
  // The first share is still in the cache, so the player may try the ad again or claim once.
  if (result == AdShowResult::Failed) return SetClaimsUsable(true);
  // Granted now, and shown as it lands, so that leaving or a kill during the flight costs nothing that was watched for.
  FortuneWheelManager::GrantSecondShare(*_rewardCache);
  FlyReward(Bind([this] { Finish(); }));
}

// Needs a filled _rewardCache. `finish` is either called directly or moved into the flight, which
// runs it at its end.
void FortuneWheelScreen::FlyReward(Action finish) {
  _ticketBar->Get<CanvasGroup>().SetAlpha(1);
  const RewardData reward = _rewardCache->reward;
  Ref<RectTransform> to;
  if (reward.type == Currency1) to = _coins->icon.GetRect();
  if (reward.type == WheelSpinTicket) to = _ticketBar->Get<RectTransform>();
  // Boosters have no counter here and leave `to` empty; a hidden target is treated the same way,
  // and the claim goes on without a flight.
  if (!to || !to->GetNode().IsActiveInHierarchy()) return finish();
  const auto onArrival = [] { AudioManager::PlayAudio(AudioType::RewardCoinHitToBar); };
  CurvedCollectParameters flight = reward.type == Currency1
                                       ? CoinFlight(_resultImage->GetRect(), to, kFlyingCoins)
                                       : ItemFlight(_resultImage->GetSprite(), _resultImage->GetRect(), to);
  CurvedCollect::Build(std::move(flight))
      .SetOnSingleComplete(Bind([this, onArrival] {
        onArrival();
        _coins->Bump();
      }))
      .SetOnSequenceComplete(std::move(finish))
      .Play();
}

void FortuneWheelScreen::Finish() {
  Delay(this, kFinishDelay, [this] {
    // The screen may have closed during the delay, in which case HideScreen has emptied the cache.
    if (!_rewardCache) return;
    // The exchange empties the cache before Claim runs, so whatever Claim sets off already finds
    // it empty.
    FortuneWheelManager::Claim(*std::exchange(_rewardCache, std::nullopt));
    _resultPanel->SetActive(false);
    _readyToSpin = true;
    // Counts the tickets afresh after the claim, so a ticket just won can be used at once.
    SetSpinsUsable(true);
  });
}

void FortuneWheelScreen::CloseButtonClicked() {
  AudioManager::PlayAudio(AudioType::Button);
  HideScreen("close");
}

void FortuneWheelScreen::HideScreen(std::string_view source) {
  // A reward left on the panel is the player's all the same.
  if (_rewardCache) FortuneWheelManager::Claim(*std::exchange(_rewardCache, std::nullopt));
  _spinSequence.Kill();
  BaseScreen::HideScreen(source);
}

}  // namespace lark::features
