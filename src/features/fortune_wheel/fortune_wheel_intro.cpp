#include "features/fortune_wheel/fortune_wheel_intro.h"

#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "features/fortune_wheel/fortune_wheel_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/rewards/reward_flights.h"
#include "framework/rewards/reward_target.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

namespace Keys = FortuneWheelPersistedTypes;

constexpr const char* kIdle = "WheelOfLuckSagaIdle";
constexpr const char* kTicketIdle = "WheelOfLuckTicket_Idle";
constexpr const char* kDisabled = "FortuneWheelDisabledAnim";
constexpr const char* kHit = "FortuneWheelSagaHitAnimation";
constexpr float kHandLean = -40;  // degrees, so that the finger points up and across at the button

bool IsIntroShown() { return PersistenceManager::Get(Keys::FortuneWheelIntroScreenShown); }

}  // namespace

// The introduction points at the wheel's button, which the menu shows only while the wheel is on; until then it waits.
void FortuneWheelFlowItem::ProcessFeatureFlow(Action onComplete) {
  if (!ShouldShowIntroScreen() || !Feature().IsFeatureEnabled()) return Call(onComplete);
  ScreenManager::ShowScreen(ScreenType::FortuneWheelIntroScreen, std::move(onComplete));
}

void FortuneWheelIntroScreen::Build(Node& root) {
  const kit::IntroPage page = kit::Intro(root, {.title = "New feature unlocked!",
                                                .headline = "Wheel of Luck",
                                                .picture = "icons/wheel",
                                                .sentence = "Spin the wheel for coins, boosters and tickets!"});
  _icon = &page.picture.GetRect();
  kit::Sway(page.picture);
  kit::Button(page.column, "Continue", kit::Tone::Green, Closer("claim"));
  kit::CloseButton(root, Closer("close"), {.anchor = Anchor::TopRight, .at = {-40, -80}});
}

void FortuneWheelIntroScreen::HideScreen(std::string_view source) {
  const bool wasActive = IsScreenActive();
  OnCompleteScreen::HideScreen(source);
  if (!wasActive) return;
  // Stored before the flight, so that leaving the menu on the way does not bring the introduction back.
  PersistenceManager::Set(Keys::FortuneWheelIntroScreenShown, true);
  PlaySagaItemFlyAnimation(*_icon, Bind(&OnCompleteScreen::TriggerOnComplete));
}

void PlaySagaItemFlyAnimation(RectTransform& icon, Action onComplete) {
  const auto [target, rect] = RewardTargetHelper::TryGetTarget(RewardTargetType::WheelOfLuck);
  const Ref<FortuneWheelButton> button = target ? target->GetNode().Find<FortuneWheelButton>() : nullptr;
  // The button stays away while the wheel is switched off, and the flow must go on all the same.
  if (!button) return Call(onComplete);
  button->SetTutorialHandNotification(false);
  const auto reports = CurvedCollect2Manager::Play(ButtonFlight(icon, rect));
  reports->onTargetHit.Subscribe(button, [button] {
    button->SetTutorialHandNotification(true);
    button->PlayCollectAnim();
    button->PlayIdleAnimation();
  });
  reports->onSequenceComplete.Subscribe(Owner::App(), onComplete);
  reports->onForceDestroy.Subscribe(Owner::App(), onComplete);
}

FortuneWheelButton& FortuneWheelButton::Create(UiParent parent) {
  return AddRect(parent, "WheelSlot", {.size = Vec2(230)}).GetNode().Add<FortuneWheelButton>();
}

void FortuneWheelButton::OnAttached() {
  kit::ButtonView& button = kit::SideButton(*this, "Wheel", "icons/wheel", kit::Tone::Purple, "", {});
  kivoButton = button;
  _button = &button;
  Image& ticket =
      AddImage(button.Face(), "icons/wheel_ticket", {.anchor = Anchor::BottomLeft, .at = {-14, 40}, .size = Vec2(92)});
  ticket.SetBlocksTouches(false);
  _count = &kit::Badge(button.Face());
  notificationIcon = _count->GetNode();
  // The button stands in the screen's corner: the hand leans in from the road beside it and leaves the label clear.
  tutorialHand = kit::PointingHand(*this, {.at = {-150, -60}, .size = Vec2(170)}).GetNode();
  tutorialHand->SetLocalEuler({0, 0, kHandLean});
  GetNode().Add<GenericRewardTarget>(RewardTargetType::WheelOfLuck,
                                     std::vector<TargetRectReference>{{.itemType = InventoryItemType::WheelSpinTicket,
                                                                       .targetRect = button.GetRect()}});
  AddStates(button.GetNode(), ticket.GetNode());
}

void FortuneWheelButton::AddStates(Node& visuals, Node& ticket) {
  auto& group = visuals.GetOrAdd<CanvasGroup>();
  const Clip::Keys bump{{0, 1}, {0.12f, 1.3f, Ease::OutQuad}, {0.45f, 1, Ease::OutBack}};
  _animator = &GetNode().Add<Animator>();
  _animator->Add(kIdle).Scale(visuals, {{0, 1}, {1.1f, 1.04f}, {2.2f, 1}}).Fade(group, {{0, 1}}).Loop();
  _animator->Add(kDisabled).Scale(visuals, {{0, 0.9f}}).Fade(group, {{0, 0.55f}});
  _animator->Add(kHit).Scale(visuals, bump).Fade(group, {{0, 1}}).Then(kIdle);
  _ticketAnimator = &ticket.Add<Animator>();
  _ticketAnimator->Add(kTicketIdle)
      .Rotate(ticket, {{0, Vec3(0, 0, -8)}, {0.8f, Vec3(0, 0, 8)}, {1.6f, Vec3(0, 0, -8)}})
      .Loop();
}

void FortuneWheelButton::OnCreate() {
  BaseKivoFeatureSagaButton::OnCreate();
  InventoryHelper::RegisterTracker(this, InventoryItemType::WheelSpinTicket,
                                   [this](int tickets) { OnInventorySpend(tickets); });
}

void FortuneWheelButton::OnEnable() { IsIntroShown() ? PlayIdleAnimation() : PlayDisabledAnim(); }

void FortuneWheelButton::OnInventorySpend(int tickets) {
  UpdateButtonVisuals();
  // A spin for nothing is a ticket's; without one the wheel asks for an ad.
  _button->SetLabel(tickets > 0 ? "Free Spin" : "Wheel");
  _count->SetCount(tickets);
  if (IsIntroShown()) PlayIdleAnimation();
}

void FortuneWheelButton::OnClick() {
  ScreenManager::ShowScreen(ScreenType::FortuneWheelScreen, BaseScreenParameters());
}

void FortuneWheelButton::PlayIdleAnimation() {
  Delay(this, kIdleDelay, [this] {
    if (_animator->GetNode().IsActiveInHierarchy() && !_animator->IsPlaying(kHit)) _animator->Play(kIdle);
    if (_ticketAnimator->GetNode().IsActiveInHierarchy()) _ticketAnimator->Play(kTicketIdle);
  });
}

void FortuneWheelButton::PlayDisabledAnim() { _animator->Play(kDisabled); }

void FortuneWheelButton::PlayCollectAnim() { _animator->Play(kHit); }

void FortuneWheelButton::SetTutorialHandNotification(bool state) {
  tutorialHand->SetActive(state);
  // The mark counts tickets, so with none it stays away.
  notificationIcon->SetActive(state && Feature().ShouldShowNotification());
}

}  // namespace lark::features
