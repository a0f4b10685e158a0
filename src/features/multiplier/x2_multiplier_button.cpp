/*
 * Builds the menu's x2 button and drives it from three sources: the visibility check, the clicks
 * and the seconds left of the x2 item. Attaching builds the parts and the clips that animate them.
 * The visibility update then picks a starting clip, and from there the tracker plays a change only
 * when the amount starts, grows or runs out. The introduction flag is shared by these paths: while
 * it is set, the button stays scaled to nothing and the tracker's reports are ignored.
 */
#include "features/multiplier/x2_multiplier_button.h"

#include "engine/animation/animator.h"
#include "features/multiplier/multiplier_collectible.h"
#include "features/multiplier/multiplier_gage.h"
#include "features/multiplier/multiplier_manager.h"
#include "features/multiplier/multiplier_screens.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/inventory/inventory_tracker.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr const char* kAway = "X2CollectibleDisabled";
constexpr const char* kArrive = "Enable";
constexpr const char* kIdle = "X2CollectibleDeactiveIdle";
constexpr const char* kRunning = "X2CollectibleActiveIdle";
constexpr const char* kStart = "X2CollectibleAppearAnimation";
constexpr const char* kEnd = "X2CollectibleDisappearAnimation";
constexpr const char* kExtend = "X2CollectibleHit";

constexpr Vec2 kSize{186, 198};

}  // namespace

X2MultiplierVisualUpdater& X2MultiplierVisualUpdater::Create(UiParent parent, const Place& place) {
  Text& text = kit::Pill(parent, "", kit::Tone::Ink, place);
  // The component sits on the pill's holder rather than on the text, because Prepare looks up the
  // plate on its own node.
  auto& updater = kit::Holder(text).Add<X2MultiplierVisualUpdater>();
  updater._text = &text;
  return updater;
}

void X2MultiplierVisualUpdater::Prepare() {
  const kit::Tone tone = MultiplierManager::CanGiveFreeMultiplier() ? kit::Tone::Red : kit::Tone::Ink;
  GetNode().Get<kit::PlateView>().SetTone(tone);
  _text->SetOutlineColor(kit::PaletteOf(tone).lip);
  _text->SetText(MultiplierManager::GetX2MultiplierTimerString());
}

X2MultiplierButton& X2MultiplierButton::Create(UiParent parent) {
  return AddRect(parent, "X2Slot", {.size = kSize}).GetNode().Add<X2MultiplierButton>();
}

void X2MultiplierButton::OnAttached() {
  kit::ButtonView& button = kit::SideButton(*this, "X2", "icons/x2", kit::Tone::Gold, "", {});
  kivoButton = button;
  Node& shine = AddRect(button.Face(), "Shine").GetNode();
  kit::Sunburst(shine, {.size = Vec2(190)});
  shine.SetAsFirstSibling();
  _ribbon =
      &X2MultiplierVisualUpdater::Create(button.Face(), {.anchor = Anchor::Bottom, .at = {0, -30}, .size = {200, 60}});
  Text& time = kit::Pill(button.Face(), "", kit::Tone::Purple, {.at = {0, kSize.y / 2 - 12}, .size = {200, 54}});
  time.GetNode().Add<InventoryTracker>(InventoryItemType::X2Multiplier);

  _token = &MultiplierCollectible::Create(*this);
  _token->GetNode().SetActive(false);
  GetNode().Add<MultiplierTarget>(RewardTargetType::X2Button, GetNode().Get<RectTransform>(), true);
  AddStates(button.GetNode(), shine, kit::Holder(time));
}

// Each clip sets the visibility of shine and timer at time 0, so it can follow whichever clip came
// before without inheriting that part of its look. The ending clip keeps both shown while they
// shrink over 0.3 s and leaves it to the idle clip to hide them.
void X2MultiplierButton::AddStates(Node& visuals, Node& shine, Node& timer) {
  _animator = &GetNode().Add<Animator>();
  const auto add = [&](const char* name, bool isRunning) -> Clip& {
    return _animator->Add(name).Show(shine, {{0, isRunning}}).Show(timer, {{0, isRunning}});
  };
  const Clip::Keys bump{{0, 1}, {0.12f, 1.3f, Ease::OutQuad}, {0.45f, 1, Ease::OutBack}};
  add(kAway, false).Scale(visuals, {{0, 0}});
  add(kArrive, false).Scale(visuals, {{0, 0}, {0.4f, 1, Ease::OutBack}}).Then(kIdle);
  add(kIdle, false);
  add(kRunning, true).Scale(visuals, {{0, 1}, {0.6f, 1.05f}, {1.2f, 1}}).Loop();
  add(kStart, true).Scale(visuals, bump).Scale(shine, {{0, 0}, {0.45f, 1}}).Then(kRunning);
  add(kExtend, true).Scale(visuals, bump).Then(kRunning);
  add(kEnd, true).Scale(shine, {{0, 1}, {0.3f, 0}}).Scale(timer, {{0, 1}, {0.3f, 0, Ease::InBack}}).Then(kIdle);
}

void X2MultiplierButton::OnCreate() {
  BaseKivoFeatureSagaButton::OnCreate();
  InventoryHelper::RegisterTracker(this, InventoryItemType::X2Multiplier,
                                   [this](int secondsLeft) { TrackMultiplierAmount(secondsLeft); });
}

void X2MultiplierButton::OnStart() {
  if (MultiplierManager::TotalHoldsX2()) MultiplierManager::UpdateDividerOnStart(MultiplierManager::kX2Factor);
}

void X2MultiplierButton::UpdateButtonVisuals(bool) {
  const bool shows = MultiplierManager::X2MultiplierEnabled() && MultiplierManager::IsX2MultiplierButtonOpen();
  BaseKivoFeatureSagaButton::UpdateButtonVisuals(shows);
  if (!shows) return;
  // As the scene is built the flow still answers for the last visit, so the answer may change either way.
  _isIntro = Feature().ShouldShowIntroScreenInFlow();
  _animator->Play(_isIntro ? kAway : MultiplierManager::IsX2Active() ? kRunning : kIdle);
  _ribbon->Prepare();
}

// Ends as soon as the clip has been started; whoever awaits it does not wait for the 0.4 s of
// growth.
Task X2MultiplierButton::PlayAppearAnimation() {
  _animator->Play(kArrive);
  co_return;
}

void X2MultiplierButton::OnClick() {
  ScreenManager::ShowScreen(ScreenType::MultiplierPopUp, MultiplierPopUpParameters(MultiplierPopUpOpenType::Button));
}

// Compares each report with the last one taken in. From 0 to 600 plays the start, 600 to 599
// nothing, 599 to 1199 the extension, and 1 to 0 the end. Reports that come during the
// introduction or while the button is hidden return before the exchange, so they leave the
// remembered amount alone.
void X2MultiplierButton::TrackMultiplierAmount(int secondsLeft) {
  if (_isIntro || !GetNode().IsActive()) return;
  const std::optional<int> last = std::exchange(_lastAmount, secondsLeft);
  const bool isRunning = secondsLeft > 0;
  // The first report has nothing to be compared with, so it goes straight to a resting clip
  // instead of playing a start or an end.
  if (!last) {
    _animator->Play(isRunning ? kRunning : kIdle);
  } else if (isRunning != (*last > 0)) {
    _animator->Play(isRunning ? kStart : kEnd);
  } else if (isRunning && secondsLeft > *last) {
    _animator->Play(kExtend);
  }
}

void X2MultiplierButton::TakeX2Multiplier() {
  if (MultiplierManager::IsX2Active()) return;
  // The token is given its factor and registered before the divider is requested and the flight
  // begins, so neither of these starts with an unprepared token.
  _token->UpdateMultiplierAmount(MultiplierManager::kX2Factor);
  MultiplierManager::RegisterCollectible(*_token);
  MultiplierManager::TriggerDividerRequested(MultiplierManager::kX2Factor);
  _token->GoToTarget();
}

}  // namespace lark::features
