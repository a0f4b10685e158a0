/*
 * Shows a feature's stored rewards and turns one claim into flights across the menu or, elsewhere,
 * into immediate bookkeeping. Prepare clears the previous showing, lays out the slots and then
 * either starts DoTransition, where the rewards burst from an arriving object, or pops them in
 * directly; both paths end in AllowClaim. CollectClick uses up that permission, collects and
 * hides. In the menu, the stored rewards are reset and the caller is told only after the item
 * moves and the closing have all reported back through one shared counter.
 */
#include "menu/rewards/reward_screen.h"

#include <array>

#include "features/multiplier/multiplier_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/scenes/scene_handler.h"
#include "kit/kit.h"
#include "services/rewards/reward_screen_item.h"

namespace lark::menu {
namespace {

constexpr float kStartOffsetDelay = 0.25f;    // between two items' flights
constexpr float kOriginSpawnDuration = 0.5f;  // from the origin's landing to its opening
constexpr float kFlyInSeconds = 0.5f, kAppearInterval = 0.08f;
constexpr int kSlotsPerRow = 3;

struct TypeVisuals {
  const char* title;
  const char* subtitle;
  kit::Tone tone;
};

// By RewardScreenType.
constexpr std::array<TypeVisuals, 10> kTypeVisuals = {{
    {"Star Collection", "Your stars have paid off!", kit::Tone::Blue},
    {"Multiplier", "Here is your bonus!", kit::Tone::Purple},
    {"Winter Holidays", "A present for you!", kit::Tone::Red},
    {"Weekly Rewards", "Your member gifts are here!", kit::Tone::Orange},
    {"Welcome Aboard", "Your member gifts are here!", kit::Tone::Orange},
    {"Member for Life", "Your member gifts are here!", kit::Tone::Orange},
    {"Limited Offer", "Thank you! These are yours.", kit::Tone::Orange},
    {"Valentine's Day", "With love, for you!", kit::Tone::Red},
    {"Survivor", "Special delivery!", kit::Tone::Teal},
    {"Golden Pass", "You have earned these!", kit::Tone::Orange},
}};

// Calls back when it has been called that many times.
Action AfterCalls(int count, Action callback) {
  // The count sits behind a shared pointer, so copies of the action count down together. With a
  // count of 4 the fourth call runs the callback and a fifth does nothing; a count of 0 would
  // never run it.
  return [left = std::make_shared<int>(count), callback = std::move(callback)] {
    if (--*left == 0) callback();
  };
}

}  // namespace

void RewardScreen::Build(Node& root) {
  _frame = &AddRect(root, "Frame").GetNode().Add<CanvasGroup>();
  kit::Dimmer(*_frame);  // twice over, or the play button shows through behind the claim
  Layout& column = kit::Overlay(*_frame);
  column.GetNode().FindInParents<kit::FrameMotion>()->playsClosing = false;

  _title = &kit::Ribbon(column, "");
  _subtitle = &kit::Label(column, "", 68, {.size = {kit::kContentWidth, 100}});
  Layout& prizes = kit::Column(column, {.spacing = kit::kGap, .padding = {0, 110}}, {.size = {kit::kContentWidth, 0}});
  kit::Sunburst(prizes, {.size = Vec2(520)}).SetIgnoreLayout();
  kit::Sparkles(prizes, {900, 600});
  _rows = &kit::Column(prizes, {.spacing = 20}).GetNode();
  _originStand = &AddRect(prizes, "Origin", {.size = Vec2(400)});
  _claim = &kit::Button(column, "Claim", kit::Tone::Green, Bind(&RewardScreen::CollectClick),
                        {.place = {.size = {640, 210}}});
  kit::Confetti(*_frame);
}

void RewardScreen::Prepare(const BaseScreenParameters& parameters) {
  // A transition or delayed closing from the previous showing would otherwise go on working with
  // items that LayOutSlots is about to destroy.
  StopAllRoutines();
  Tweens::Kill(this);
  _showing = parameters.As<services::RewardScreenParameters>();
  _canCollectRewards = false;
  _claim->SetInteractable(false);
  // HideScreen leaves this frame at alpha 0, and the same frame serves the next showing.
  _frame->SetShown(true);
  AudioManager::PlayAudio(AudioType::RewardScreenOpen);

  // The type is used as an index, so the table needs a row for each type in the order of the enum;
  // at() throws for one beyond its end.
  const TypeVisuals& visuals = kTypeVisuals.at(static_cast<std::size_t>(_showing.rewardScreenType));
  const kit::Palette& palette = kit::PaletteOf(visuals.tone);
  _title->SetText(visuals.title);
  _title->SetOutlineColor(palette.lip);
  kit::Holder(*_title).Get<Image>().SetGradient(palette.light, palette.base);
  _subtitle->SetText(visuals.subtitle);

  const auto stored = services::RewardScreenHelper::GetRewardData(_showing.rewardScreenType);
  const auto rewards = services::RewardScreenHelper::OrderRewards(Simplify(stored.value_or(std::vector<RewardData>())));
  // Without stored data no origin is asked for, and the screen takes the direct path with an empty
  // list.
  const auto originFlight = stored ? services::RewardScreenHelper::TryGetOrigin() : std::nullopt;
  LayOutSlots(static_cast<int>(rewards.size()));
  _originStand->GetNode().SetActive(originFlight.has_value());
  if (originFlight) {
    Start(DoTransition(*originFlight, rewards));
    return;
  }
  CreateItems(rewards);
  for (std::size_t i = 0; i < _slots.size(); ++i) kit::PopIn(_slots[i], kAppearInterval * static_cast<float>(i + 1));
  AllowClaim();
}

// Rows of nearly equal length; the fewer the rewards, the larger.
void RewardScreen::LayOutSlots(int count) {
  // Items are destroyed one by one because clearing the rows would miss one that has left its
  // slot: HideScreen moves a coin item onto the screen's own node.
  for (services::RewardScreenItem* item : std::exchange(_items, {})) item->GetNode().Destroy();
  _rows->DestroyChildren();
  _slots.clear();
  // One reward gets a slot of 512 by 608, two get 416 by 494 each, and more keep 320 by 380.
  const Vec2 size = Vec2(320, 380) * (count == 1 ? 1.6f : count == 2 ? 1.3f : 1);
  for (int rowsLeft = (count + kSlotsPerRow - 1) / kSlotsPerRow; rowsLeft > 0; --rowsLeft) {
    Layout& row = kit::Row(*_rows, {.spacing = 24});
    // Dividing what is left by the rows left keeps the rows even: 7 rewards give rows of 2, 2 and
    // 3, and 5 give 2 and 3. A count of 0 makes no row.
    const int length = count / rowsLeft;
    for (int i = 0; i < length; ++i) _slots.push_back(&AddRect(row, "Slot", {.size = size}));
    count -= length;
  }
}

void RewardScreen::CreateItems(const std::vector<RewardData>& rewards) {
  // Reward i goes into slot i, so LayOutSlots must have run for the same number of rewards.
  for (std::size_t i = 0; i < rewards.size(); ++i)
    _items.push_back(&services::RewardScreenItem::Create(*_slots[i], rewards[i]));
}

// Both parameters are taken by value because the coroutine outlives the locals of Prepare that
// they come from.
Task RewardScreen::DoTransition(CurvedCollectParameters flight, std::vector<RewardData> rewards) {
  _origin = flight.startingFrom->GetNode();
  _origin->SetParent(GetNode());
  Tween(this).Fade(_frame, 1, flight.movementDuration).From(0.0f);
  // Prepare has just changed the rows and switched the stand on, so the layout must be settled
  // before the flight aims at the stand.
  Layout::RebuildNow();
  flight.goingTo = _originStand;
  const Answer<> landed;
  CurvedCollect::Build(flight).SetOnSequenceComplete(landed.Resolver()).Play();
  co_await landed;
  // Checked again after each wait, since the object may be gone by the time the coroutine resumes.
  if (_origin) _origin->SetParent(GetNode());
  co_await WaitUnscaled(kOriginSpawnDuration);

  AudioManager::PlayAudio(AudioType::GrandPrize);
  if (_origin) kit::Bump(_origin);
  CreateItems(rewards);
  const Tween flyIn(this);
  for (services::RewardScreenItem* item : _items) {
    // Each item already belongs to its slot. It is placed on the stand in world space, and the
    // move to local zero then brings it home.
    item->GetNode().SetPosition(_originStand->WorldCenter());
    flyIn.MoveLocal(item, Vec3(0), kFlyInSeconds).Ease(Ease::OutBack).Scale(item, 1, kFlyInSeconds).From(0.0f);
  }
  co_await flyIn;
  AllowClaim();
}

void RewardScreen::AllowClaim() {
  _canCollectRewards = true;
  _claim->SetInteractable(true);
}

void RewardScreen::CollectClick() {
  // Takes the permission and clears it in one step, so a second tap before the screen has gone
  // collects nothing.
  if (!std::exchange(_canCollectRewards, false)) return;
  Call(_showing.onClaimClick);
  _claim->SetInteractable(false);
  if (SceneHandler::GetCurrentScene() == SceneType::Menu) {
    CollectInMenu();
  } else {
    CollectInGame();
  }
  HideScreen();
}

// A level has nowhere to fly to.
void RewardScreen::CollectInGame() {
  Call(_showing.onComplete);
  // No item moves here, so the amounts are passed on at once.
  for (const services::RewardScreenItem* item : _items) {
    InventoryHelper::ReduceDelayed(item->GetRewardData().type, item->GetRewardData().amount);
  }
  services::RewardScreenHelper::ResetRewardData(_showing.rewardScreenType);
}

void RewardScreen::CollectInMenu() {
  // The closing counts as one more item, and the list goes first: the callback may well show this screen again.
  const Action onPartDone = AfterCalls(static_cast<int>(_items.size()) + 1, [showing = _showing] {
    services::RewardScreenHelper::ResetRewardData(showing.rewardScreenType);
    Call(showing.onComplete);
  });
  // Must be set before CollectClick calls HideScreen, which can close at once and take it. Three
  // items make a count of 4; with no items, the closing alone completes the claim.
  _onClosed = onPartDone;

  // Coins are a stream, so the first of the others leaves together with them.
  float delay = 0;
  for (services::RewardScreenItem* item : _items) {
    const bool tellsGauge = _showing.rewardScreenType == services::RewardScreenType::StarCollection &&
                            item->GetRewardData().type == InventoryItemType::X2Multiplier;
    item->Move(delay, [=] {
      if (tellsGauge) features::MultiplierManager::OnDivide().Raise(1);
      onPartDone();
    });
    // With coins in front and three other rewards, the delays are 0, 0, 0.25 and 0.5 seconds.
    if (!item->IsCoins()) delay += kStartOffsetDelay;
  }
}

void RewardScreen::HideScreen(std::string_view source) {
  _frame->SetAlpha(0);
  // The source is copied into a string because the closing may run later, when the caller's view
  // may no longer be valid.
  const auto close = [this, source = std::string(source)] {
    if (const Ref<Node> origin = std::exchange(_origin, {})) origin->SetActive(false);
    BaseScreen::HideScreen(source);
    // Emptied before it is called, so it runs once and a callback that shows this screen again
    // does not meet the old one.
    Call(std::exchange(_onClosed, {}));
  };
  if (_items.empty() || !_items.front()->IsCoins()) return close();
  // The frame is already transparent, so the coins are moved out of it to stay visible while their
  // pile plays out.
  _items.front()->GetNode().SetParent(GetNode());
  Delay(this, _items.front()->PlayDisappear(), close);
}

}  // namespace lark::menu
