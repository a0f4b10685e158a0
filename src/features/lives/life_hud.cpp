/*
 * Shows the player's lives in two ways and defines the picture for the warning about losing one.
 * The counter from AddLifeButton follows the inventory through LifeCountTracker and opens the life
 * screen when tapped. LifeBar draws one heart per possible life and, while enabled, redraws them
 * at each OnLifeGain.
 */
#include "features/lives/life_hud.h"

#include "engine/animation/animator.h"
#include "features/lives/life_screen_parameters.h"
#include "features/lives/life_system_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "kit/kit.h"
#include "services/fail_warnings/warning_views.h"
#include "services/rewards/menu_targets.h"

namespace lark::features {
namespace {

using Lives = LifeSystemHelper;

constexpr float kHeartSize = 156;
constexpr float kCountWidth = 320, kTimeWidth = 400;

class LifeCountTracker final : public services::CounterRewardTarget {
 public:
  explicit LifeCountTracker(kit::CounterView& counter)
      : CounterRewardTarget(counter, RewardTargetType::LifeBar,
                            {InventoryItemType::Life, InventoryItemType::UnlimitedLifeTimed}) {}

 private:
  // Both item types lead to the same Show, which ignores the amount passed and reads the state
  // anew, since either item can change what is displayed.
  void OnCreate() override {
    for (const auto& target : targets) InventoryHelper::RegisterTracker(this, target.itemType, [this](int) { Show(); });
  }

  void Show() const {
    // The visible count: time that is still flying here shows when it lands.
    const int unlimited = InventoryHelper::GetInventoryItem(InventoryItemType::UnlimitedLifeTimed, true);
    // Unlimited time takes precedence over the count; its text is a duration, so the counter
    // widens from 320 to 400.
    counter.icon.SetSprite(unlimited > 0 ? "icons/heart_unlimited" : "icons/heart");
    counter.GetRect().SetSize({unlimited > 0 ? kTimeWidth : kCountWidth, counter.GetRect().Height()});
    if (unlimited > 0) return counter.SetText(DateTimeUtils::GetSecondsString(unlimited));
    counter.SetText(Lives::IsLifeFull() ? "FULL" : std::to_string(Lives::GetLifeAmount()));
  }
};

Animator& AddHeart(Node& row) {
  RectTransform& slot = AddRect(row, "Heart", {.size = Vec2(kHeartSize)});
  // This faint grey heart stays in place while the animator scales only the one above it, so an
  // empty slot shows as a grey outline of a life.
  AddImage(slot, "icons/heart", Stretch(), kWhite.WithAlpha(0.3f)).SetGrey(true).SetPreserveAspect(true);
  Node& heart = AddImage(slot, "icons/heart", Stretch()).SetPreserveAspect(true).GetNode();

  auto& animator = slot.GetNode().Add<Animator>();
  animator.unscaled = true;
  animator.Add("HeartIdleEmpty").Scale(heart, {{0, 0}});
  // One beat lasts 1.6 seconds: a swell to 1.06 at 0.15, back to 1 at 0.5, then rest until the
  // loop restarts.
  animator.Add("HeartIdleFull").Scale(heart, {{0, 1}, {0.15f, 1.06f}, {0.5f, 1}, {1.6f, 1}}).Loop();
  animator.Add("HeartAppear").Scale(heart, {{0, 0}, {0.22f, 1.4f}, {0.5f, 1, Ease::OutBack}}).Then("HeartIdleFull");
  return animator;
}

void AddBrokenHeart(RectTransform& picture) {
  kit::Sway(AddImage(picture, "icons/heart_broken", {.size = picture.Size()}), 4);
  // The text size follows the picture: a height of 200 gives 72.
  AddText(picture, "-1", kit::Outlined(picture.Height() * 0.36f, kit::Tone::Red),
          {.anchor = Anchor::BottomRight, .at = {6, -6}});
}

}  // namespace

kit::CounterView& AddLifeButton(UiParent parent, const Place& place) {
  const auto open = [] { ScreenManager::ShowScreen(ScreenType::LifeScreen, LifeScreenParameters(LifeSources::kHud)); };
  auto& counter = kit::Counter(parent, "Lives", "icons/heart", open, place);
  counter.GetNode().Add<LifeCountTracker>(counter);
  // Decided once, when the counter is added; the caller gets the counter back even if it is
  // hidden.
  counter.GetNode().SetActive(Lives::IsLifeSystemActive());
  return counter;
}

LifeBar& LifeBar::Create(UiParent parent) {
  Node& node = parent.node.AddChild("LifeBar", [](Node& root) {
    root.Add<RectTransform>(Place{.size = {kit::kBodyWidth - 2 * kit::kGap, kHeartSize + 60}});
    // ShowHearts adds its hearts to _row, so this must be set before the first call.
    root.Add<LifeBar>()._row = &kit::Row(kit::FitBox(root), {.spacing = 10}).GetNode();
  });
  return node.Get<LifeBar>();
}

// Lives gained while the bar was disabled appear as idle hearts, with neither animation nor sound.
// OnDisable drops the subscription, so enabling again does not double it.
void LifeBar::OnEnable() {
  ShowHearts(false);
  Lives::OnLifeGain().Subscribe(this, [this] { ShowHearts(true); });
}

void LifeBar::OnDisable() { Lives::OnLifeGain().UnsubscribeAll(this); }

// Adds only the hearts still lacking, so later calls reuse the old ones and a raised maximum gets
// its extra slots.
void LifeBar::ShowHearts(bool isUpdate) {
  while (std::ssize(_hearts) < Lives::MaxLife()) _hearts.push_back(&AddHeart(*_row));
  const int amount = Lives::GetLifeAmount();
  for (int i = 0; i < std::ssize(_hearts); ++i) {
    // After a gain to 3 lives, hearts 0 and 1 idle, heart 2 pops in and the rest are empty. A gain
    // of several lives at once animates only the last.
    const bool appears = isUpdate && i == amount - 1;
    _hearts[i]->Play(i >= amount ? "HeartIdleEmpty" : appears ? "HeartAppear" : "HeartIdleFull");
  }
  // Compared with the amount last drawn, so an event that brings no visible rise stays silent.
  if (isUpdate && amount > _shown) AudioManager::PlayAudio(AudioType::HeartIncrease);
  _shown = amount;
}

void DefineLifeWarnings() {
  services::DefineWarningViews(Lives::kWarningType, AddBrokenHeart, "You will lose a life!");
}

}  // namespace lark::features
