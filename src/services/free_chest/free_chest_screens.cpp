/*
 * Draws the free chest in the shop, on its own screen and in the menu's introduction, and connects
 * the player's taps to FreeChestHelper. A claim on the panel grants the rewards as delayed, then
 * opens FreeChestScreen with them; leaving that screen releases the amounts and calls back to the
 * panel, which makes its ad button usable again. The panel picks between the free button, the ad
 * button and the countdown from the helper's stored state, so it can be rebuilt whenever it is
 * enabled.
 */
#include "services/free_chest/free_chest_screens.h"

#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/rewards/reward_flights.h"
#include "framework/rewards/reward_target.h"
#include "framework/rewards/reward_tiles.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/skip_ad_tracker.h"
#include "services/free_chest/free_chest_helper.h"
#include "services/shop/shop_buttons.h"
#include "services/shop/shop_helper.h"

namespace lark::services {
namespace {

constexpr const char* kChestPicture = "rewards/free_chest";
constexpr int kShownRewards = 2;
constexpr float kPanelHeight = 430;

// The rewards must already be granted as delayed, because the screen only shows and releases them.
// `onComplete` runs when the player leaves it.
void ShowOpened(std::vector<RewardData> rewards, Action onComplete) {
  ScreenManager::ShowScreen(ScreenType::FreeChestScreen,
                            FreeChestScreenParameters(std::move(rewards), std::move(onComplete)));
}

}  // namespace

void AddFreeChestToShop() {
  FreeChestAdapter& adapter = FreeChestAdapter::Get();
  adapter.canGetFreeChest = &FreeChestHelper::CanGetFreeChest;
  adapter.wasIntroShown = &FreeChestHelper::WasIntroShown;
  adapter.isOffered = &FreeChestHelper::IsEntryLevelPassed;
  adapter.addPanel = [](Node& column) { ShopFreeChest::Add(column); };
}

// ---- The chest's screen ----

void FreeChestScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Free Chest", {}, {.tone = kit::Tone::Teal});
  RectTransform& stage = kit::Sunburst(popup.body, {.size = Vec2(520)});
  _chest = &AddImage(stage, kChestPicture, {.size = Vec2(380)});
  kit::Sparkles(stage, Vec2(500));
  Layout& row = kit::Row(popup.body, {.spacing = 40});
  for (int i = 0; i < kShownRewards; ++i)
    _tiles.push_back(&RewardTile(row, TileBacking::OnPaper, {.size = {300, 300}}));
  kit::Button(popup.body, "Claim", kit::Tone::Green, Bind(&FreeChestScreen::CloseScreen));
  kit::Confetti(popup);
}

void FreeChestScreen::Prepare(const BaseScreenParameters& parameters) {
  const auto& chest = parameters.As<FreeChestScreenParameters>();
  _rewards = chest.rewards;
  _onComplete = chest.onComplete;
  // Tiles without a reward are hidden, so a set of one shows one tile. Rewards past the last tile
  // are not drawn but stay in `_rewards`, so CloseScreen still releases them.
  for (std::size_t i = 0; i < _tiles.size(); ++i) {
    _tiles[i]->GetNode().SetActive(i < _rewards.size());
    if (i >= _rewards.size()) continue;
    const RewardData& reward = _rewards[i];
    _tiles[i]->Show(reward);
    const bool isCoins = reward.type == InventoryItemType::Currency1;
    // Coins show the bare number, as in 500, and other items a count, as in x3.
    _tiles[i]->amount.SetText(isCoins ? std::to_string(reward.amount) : fmt::format("x{}", reward.amount));
    kit::PopIn(*_tiles[i], 0.25f + 0.1f * static_cast<float>(i));
  }
  kit::Bump(*_chest);
  AudioManager::PlayAudio(AudioType::FreeChestClaim);
}

void FreeChestScreen::CloseScreen() {
  // Both members are emptied as they are used, so a second tap on the button finds no rewards to
  // release twice and no callback to repeat.
  for (const RewardData& reward : std::exchange(_rewards, {}))
    InventoryHelper::ReduceDelayed(reward.type, reward.amount);
  Call(std::exchange(_onComplete, {}));
  HideScreen();
}

// ---- The introduction ----

void FreeChestIntroScreen::Build(Node& root) {
  const kit::IntroPage page =
      kit::Intro(root, {.title = "Something for nothing!",
                        .headline = "Free Chest",
                        .picture = kChestPicture,
                        .pictureSize = 460,
                        .sentence = "Open a chest in the shop for free, and another every 6 hours!"});
  _chest = &page.picture;
  kit::Sway(_chest);
  kit::Button(page.column, "Claim", kit::Tone::Green, Closer("claim"));
  kit::LinkButton(page.column, "Close", Closer("close"), {}, kWhite);
}

// The chest flies to the shop's button, which takes its badge; then the menu goes on.
void FreeChestIntroScreen::HideScreen(std::string_view source) {
  // A second tap while the screen is already leaving stops here, before it can start another
  // flight.
  if (!IsScreenActive()) return;
  OnCompleteScreen::HideScreen(source);
  // Recorded for either button, so FreeChestFlowItem does not show the introduction again.
  FreeChestHelper::SetIntroShown();
  const auto [target, rect] = RewardTargetHelper::TryGetTarget(RewardTargetType::Shop);
  // Without a shop button to fly to there is no flight to wait for, so the menu goes on at once.
  if (!target) return TriggerOnComplete();
  const auto reports = CurvedCollect2Manager::Play(ButtonFlight(_chest->GetRect(), rect));
  reports->onTargetHit.Subscribe(*target, [target] {
    if (ShopButton* button = target->GetNode().Find<ShopButton>()) button->PlayCollectAnim();
  });
  const Action complete = Bind(&OnCompleteScreen::TriggerOnComplete);
  // The menu waits for this callback, so both endings of the flight lead to it. With the first
  // alone, a flight destroyed midway would leave the menu waiting.
  reports->onSequenceComplete.Subscribe(Owner::App(), complete);
  reports->onForceDestroy.Subscribe(Owner::App(), complete);
}

// ---- The shop's panel ----

ShopFreeChest& ShopFreeChest::Add(UiParent parent) {
  auto& plate = kit::Plate(parent, kit::Tone::Teal, {.size = {kit::kContentWidth, kPanelHeight}}, {.shadow = true});
  plate.GetNode().name = "FreeChest";
  // The component is added before its fields are filled, and OnEnable uses them without a null
  // check, so they must all be set before it runs.
  auto& panel = plate.GetNode().Add<ShopFreeChest>();
  Image& chest = AddImage(plate, kChestPicture, {.anchor = Anchor::Left, .at = {40, 0}, .size = Vec2(340)});
  kit::Bob(chest);
  panel._notification =
      &kit::Badge(chest, "!", kit::Tone::Red, {.anchor = Anchor::TopRight, .at = {-20, -10}}).GetNode();

  Layout& side = kit::Column(plate, {.spacing = 24}, {.anchor = Anchor::Right, .at = {-40, 0}, .size = {600, 0}});
  kit::Label(side, "Free Chest", kit::kTitleSize, {.size = {600, 110}});
  AddText(side, "A new one every 6 hours", kit::Wrapped(kit::Plain(kit::kSmallSize, kWhite)), {.size = {600, 0}});
  const Place buttonPlace{.size = {520, 160}};
  panel._freeClaimButton = &kit::Button(side, "Open", kit::Tone::Green, panel.Bind(&ShopFreeChest::FreeClaim),
                                        {.name = "FreeChest", .place = buttonPlace});
  panel._claimButton =
      &RewardedAdButton(side, "Open", panel.Bind(&ShopFreeChest::Claim), {.name = "FreeChestAd", .place = buttonPlace});
  // The caption and the timer share this column, so switching its node hides or shows both.
  Layout& countdown = kit::Column(side, {.spacing = 8});
  kit::Label(countdown, "Next chest in", kit::kSmallSize);
  panel._timeLeftToClaimText = &kit::TimerPill(countdown, "", {.size = {360, 104}});
  panel._countdownContainer = &countdown.GetNode();
  return panel;
}

// The order matters: ShowClaimButtons shows the ad button whenever the free opening is gone, and
// CheckClaim then swaps it for the countdown if the wait is still on.
void ShopFreeChest::OnEnable() {
  ShowClaimButtons();
  CheckClaim();
}

// Nothing is lost by stopping, as OnEnable works out the remaining time from the stored claim
// time.
void ShopFreeChest::OnDisable() { _countdown.Stop(); }

void ShopFreeChest::ShowClaimButtons() {
  const bool freeTaken = FreeChestHelper::WasFreeOpenClaimed();
  _freeClaimButton->GetNode().SetActive(!freeTaken);
  _claimButton->GetNode().SetActive(freeTaken);
  _countdownContainer->SetActive(false);
  _notification->SetActive(!freeTaken);
}

void ShopFreeChest::CheckClaim() {
  // Until the free opening is taken, the view set by ShowClaimButtons stands and no countdown is
  // needed.
  if (!FreeChestHelper::WasFreeOpenClaimed()) return;
  const int seconds = FreeChestHelper::GetSecondsLeftToClaim();
  _notification->SetActive(seconds <= 0);
  _claimButton->GetNode().SetActive(seconds <= 0);
  _countdownContainer->SetActive(seconds > 0);
  // The old countdown goes first, so that repeated calls do not leave two of them writing the same
  // text.
  _countdown.Stop();
  if (seconds > 0) _countdown = Start(CountDown(seconds));
}

Task ShopFreeChest::CountDown(int seconds) {
  // From 3 the text shows 3, 2 and 1, a second each. The loop counts waits rather than reading the
  // clock, so CheckClaim then asks the helper again and starts a new countdown if time is left.
  for (; seconds > 0; --seconds) {
    _timeLeftToClaimText->SetText(DateTimeUtils::GetSecondsString(seconds));
    co_await Wait(1);
  }
  CheckClaim();
}

void ShopFreeChest::FreeClaim() {
  // ClaimFree does not test the flag itself, so this keeps a repeated call from granting a second
  // free set.
  if (FreeChestHelper::WasFreeOpenClaimed()) return;
  _freeClaimButton->SetInteractable(false);
  _freeClaimButton->GetNode().SetActive(false);
  std::vector<RewardData> rewards = FreeChestHelper::ClaimFree();
  _claimButton->GetNode().SetActive(true);
  // The ad button takes the free one's place at once but stays unusable until the reward screen is
  // left.
  _claimButton->SetInteractable(false);
  ShowOpened(std::move(rewards), Bind([this] { _claimButton->SetInteractable(true); }));
  CheckClaim();
}

// The chest is owed once the ad has been watched, even if the shop has closed meanwhile.
void ShopFreeChest::Claim() {
  // The button may be out of date, so the wait is checked again before an ad is asked for, and the
  // panel is refreshed if the chest is not ready.
  if (!FreeChestHelper::CanGetFreeChest()) return CheckClaim();
  _claimButton->SetInteractable(false);
  const Action giveBack = Bind([this] { _claimButton->SetInteractable(true); });
  const Action check = Bind(&ShopFreeChest::CheckClaim);
  AdManagerAdapter::ShowRewardedAd({"free_chest", ""}, [giveBack, check](AdShowResult result) {
    // A failed ad grants nothing and starts no wait; it only makes the button usable again. Every
    // other result opens the chest.
    if (result == AdShowResult::Failed) return giveBack();
    ShowOpened(FreeChestHelper::ClaimForAd(), giveBack);
    // Runs after ClaimForAd has stored the new time, so the panel now finds about 21600 seconds
    // left and shows the countdown.
    check();
  });
}

// ---- The menu step ----

void FreeChestFlowItem::Process(Action onComplete) {
  // `onComplete` must be called on both paths or the menu's flow would stall: the introduction
  // takes it over when shown, and otherwise it is called directly.
  if (FreeChestHelper::IsEntryLevelPassed() && !FreeChestHelper::WasIntroShown()) {
    return ScreenManager::ShowScreen(ScreenType::FreeChestIntroScreen, std::move(onComplete));
  }
  onComplete();
}

}  // namespace lark::services
