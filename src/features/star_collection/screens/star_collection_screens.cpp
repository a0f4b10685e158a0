/*
 * Builds the intro and the event screen and fills them from StarCollectionHelper each time they
 * are prepared. The intro starts the event, refreshes the menu bar and passes its completion
 * action on to the event screen, which runs it on leaving. The event screen keeps a reversed copy
 * of the steps, from which its recycling list asks for rows through GetCellView. Each row is a
 * StarCollectionScreenItem that works out its own status from the current step's index and opens a
 * tooltip when tapped.
 */
#include "features/star_collection/screens/star_collection_screens.h"

#include "engine/ui/recycling_list.h"
#include "features/league/league_helper.h"
#include "features/star_collection/screens/star_collection_bar.h"
#include "features/star_collection/screens/star_collection_looks.h"
#include "features/star_collection/star_collection_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/haptic_manager.h"
#include "framework/screens/screen_manager.h"
#include "framework/screens/sprite_library.h"
#include "kit/kit.h"
#include "services/tooltips/tooltips.h"

namespace lark::features {
namespace {

using Stars = StarCollectionHelper;
using Status = StarCollectionScreenItemStatus;
using kit::Tone;

constexpr Vec2 kListSize{kit::kBodyWidth + 96, 1180};
constexpr float kDiscX = 36;  // From the cell's left edge.
constexpr float kDiscSize = 124;
constexpr int kTooltipSortingOrderOffset = 10;
constexpr float kTooltipOffset = 100;

StarProgressView& AddHeader(Node& body, Text*& time) {
  RectTransform& header = AddRect(body, "Header", {.size = {kit::kBodyWidth, 300}});
  time = &kit::TimerPill(header, "", {.anchor = Anchor::Top, .size = {360, 84}});
  return StarProgress(header, {.anchor = Anchor::Bottom, .size = {kit::kBodyWidth - 40, 180}});
}

}  // namespace

// ---- Intro ----

void StarCollectionIntroScreen::Build(Node& root) {
  const Action onward = Bind(&StarCollectionIntroScreen::OnContinueClicked);
  auto& popup = kit::Popup(root, "Star Collection", onward, {.tone = Tone::Purple});
  Image& hero = kit::Hero(popup.body, "star_collection/badge");
  kit::Sway(hero);
  kit::Paragraph(popup.body, "Win levels to collect stars!\nThe bigger your multiplier, the more stars you get.");
  _progress = &AddHeader(popup.body, _time);
  kit::Button(popup.body, "Continue", Tone::Green, onward);
}

void StarCollectionIntroScreen::Prepare(const BaseScreenParameters& parameters) {
  // The event has to start first: the menu bar and the strip below both read its state, and would
  // otherwise show what was there before.
  Stars::StartEvent();
  if (StarCollectionBar* bar = StarCollectionBar::Find()) bar->Prepare();
  _onComplete = parameters.As<StarCollectionIntroParameters>().onComplete;
  _progress->ShowCurrentStep(false);
  _timer.Stop();
  _timer = Start(KeepTimeLeftShown(*_time));
}

void StarCollectionIntroScreen::OnContinueClicked() {
  // The action moves to the event screen and leaves this member empty, so a second tap cannot pass
  // the same completion on again.
  ScreenManager::ShowScreen(ScreenType::StarCollectionScreen, StarCollectionParameters(std::exchange(_onComplete, {})));
  HideScreen();
}

// ---- The event ----

void StarCollectionScreen::Build(Node& root) {
  const Action leave = Bind(&StarCollectionScreen::onCloseClicked);
  auto& popup = kit::Popup(root, "Star Collection", leave, {.tone = Tone::Purple});
  popup.body.Get<Layout>().SetStyle({.spacing = 28, .padding = {0, 28, 0, 44}});
  _progress = &AddHeader(popup.body, _time);
  _scroller = &AddRecyclingList(popup.body, {.size = kListSize});
  // The list reads _stepData whenever it calls these, so new steps must be in place, already
  // reversed, before ReloadData, and the list reloaded before it jumps to a row.
  _scroller->SetSource({.count = [this] { return static_cast<int>(_stepData.size()); },
                        .size = [](int) { return kCellHeight; },
                        .view = [this](int index) -> Node& { return GetCellView(index); }});
  kit::Button(popup.body, "Continue", Tone::Green, leave);
}

void StarCollectionScreen::Prepare(const BaseScreenParameters& parameters) {
  _onComplete = parameters.As<StarCollectionParameters>().onComplete;
  _progress->ShowCurrentStep(false);
  _stepData = Stars::GetEventData().steps;
  std::ranges::reverse(_stepData);
  _scroller->ReloadData();
  _timer.Stop();
  _timer = Start(KeepTimeLeftShown(*_time));
  ScrollToCurrentIndex();
}

// The row under the current step has its top in the middle of the view, so the current step stands just above it.
void StarCollectionScreen::ScrollToCurrentIndex() {
  // With 10 steps and step index 3 current, that step is in row 10 - 1 - 3 = 6 and the position is
  // 7, the row below it. With all 10 complete the position is 0, the top row.
  const int position = static_cast<int>(_stepData.size()) - Stars::GetStepDataIndex(false);
  _scroller->JumpTo(position, {.viewportOffset = 0.5f, .rowOffset = 0, .useSpacing = true});
}

void StarCollectionScreen::onCloseClicked() {
  // The action is taken out of the member before it runs, so leaving twice completes the flow only
  // once.
  Call(std::exchange(_onComplete, {}));
  HideScreen();
}

Node& StarCollectionScreen::GetCellView(int dataIndex) {
  Node& view = _scroller->TakeView("Step", [](Node& node) { node.Add<StarCollectionScreenItem>(); });
  const int count = static_cast<int>(_stepData.size());
  // The row number is turned back into a step index: of 10 steps, row 0 is index 9 and shows the
  // number 10. The tooltip's order is counted from the screen's own, which puts it above the
  // screen.
  view.Get<StarCollectionScreenItem>().Prepare(_stepData.at(dataIndex), count - 1 - dataIndex, count,
                                               kTooltipSortingOrderOffset + BaseSortingOrder());
  return view;
}

// ---- One step ----

void StarCollectionScreenItem::OnAttached() {
  UiComponent::OnAttached();
  const float half = StarCollectionScreen::kCellHeight / 2;
  const Color line = kit::PaletteOf(Tone::Purple).base;
  const float lineX = kDiscX + kDiscSize / 2 - 14;
  // Two half-height pieces make up the line, so that either can be hidden at an end of the list. A
  // left edge of 36 + 62 - 14 = 84 and a width of 28 centre it on 98, the middle of the disc.
  _lineTop = &kit::Rounded(*this, {.anchor = Anchor::Left, .at = {lineX, half / 2}, .size = {28, half}}, line, 0);
  _lineBottom = &kit::Rounded(*this, {.anchor = Anchor::Left, .at = {lineX, -half / 2}, .size = {28, half}}, line, 0);

  // The width leaves 24 free on the right and starts the button at 36 + 124 + 36 = 196, so the
  // disc has the same gap of 36 on both sides.
  _button = &kit::Tappable(
      *this, "Step", Bind(&StarCollectionScreenItem::OnTap),
      {.anchor = Anchor::Right, .at = {-24, 0}, .size = {kListSize.x - 2 * kDiscX - kDiscSize - 24, 236}});
  Node& face = _button->Face();
  _plate = &kit::Plate(face, Tone::White);
  _rewardImage = &AddImage(face, "icons/coin", {.anchor = Anchor::Left, .at = {40, 4}, .size = Vec2(190)});
  _rewardAmountText =
      &AddText(face, "", kit::Outlined(76), {.anchor = Anchor::Left, .at = {260, 4}, .size = {300, 100}});
  _mark = &AddImage(face, "icons/lock", {.anchor = Anchor::Right, .at = {-40, 4}, .size = Vec2(120)});

  _disc = &kit::Plate(*this, Tone::Purple, {.anchor = Anchor::Left, .at = {kDiscX, 0}, .size = Vec2(kDiscSize)},
                      {.radius = kit::kFullyRound, .lip = 12});
  _indexText = &AddText(*_disc, "", kit::Outlined(64, Tone::Purple), Stretch({8, 8, 8, 16}));
}

// Rows are reused for other steps as the list scrolls, so everything that depends on the step must
// be set again here, including what an earlier step switched off.
void StarCollectionScreenItem::Prepare(const StepData& step, int index, int dataLength, int sortingOrder) {
  _isLocked = false;
  _sortingOrder = sortingOrder;
  _step = step;
  _indexText->SetText(std::to_string(index + 1));
  _lineTop->GetNode().SetActive(index != dataLength - 1);
  _lineBottom->GetNode().SetActive(index != 0);

  const int current = Stars::GetStepDataIndex(false);
  // If index 3 is current, 0 to 2 are collected and 4 onward locked. When the event is complete
  // the current index equals the number of steps, so every row is collected.
  _status = index < current ? Status::Collected : index == current ? Status::Current : Status::Lock;
  _isLocked = _status == Status::Lock;
  const Tone tone = _status == Status::Collected ? Tone::Green : _status == Status::Current ? Tone::Gold : Tone::White;
  _plate->SetTone(tone);
  _disc->SetTone(_isLocked ? Tone::Grey : Tone::Purple);
  _mark->GetNode().SetActive(_status != Status::Current);
  _mark->SetSprite(_status == Status::Collected ? "icons/check" : "icons/lock");
  _rewardImage->SetAlpha(_status == Status::Collected ? 0.6f : 1);
  _button->animated = _isLocked;  // Only a locked step answers the finger.

  _isChest = step.IsChest();
  // Stays 0 unless the step is a single X2Multiplier reward; ShowTooltip takes 0 to mean that
  // there is no multiplier to explain.
  _multiplierLength = 0;
  if (!_isChest && !step.reward.empty()) {
    const RewardData& first = step.reward.front();
    if (first.type == InventoryItemType::X2Multiplier) _multiplierLength = first.amount;
  }
  _rewardAmountText->SetText(step.GetAmount());
  _rewardImage->SetSprite(StepSprite(step));
}

void StarCollectionScreenItem::OnTap() {
  if (_isLocked) {
    AudioManager::PlayAudio(AudioType::ItemLocked);
    HapticManager::Play(HapticType::Low_Intensity);
  }
  ShowTooltip();
}

void StarCollectionScreenItem::ShowTooltip() {
  // Collected steps have nothing to explain. Among the others, a chest lists its rewards and a
  // multiplier shows its length, while other single rewards open no tooltip.
  if (_status == Status::Collected) return;
  const services::TooltipPlacement placement{.caller = *_rewardImage,
                                             .verticalOffset = kTooltipOffset,
                                             .horizontal = services::HorizontalViewType::Dynamic,
                                             .vertical = services::VerticalViewType::Dynamic,
                                             .sortingOrder = _sortingOrder};
  if (_isChest)
    return services::RewardTooltip::ShowTooltip(placement, _step.reward, services::TooltipViewType::Default);
  if (_multiplierLength != 0) {
    services::TooltipPlacement centered = placement;
    centered.horizontal = services::HorizontalViewType::Centered;
    // The league's number is added to the first trophy's, so SpriteType must list the trophies in
    // a row from BronzeTrophy, in the order of the league types.
    const int trophy = static_cast<int>(SpriteType::BronzeTrophy) + static_cast<int>(LeagueHelper::GetLeagueType());
    services::MultiplierTooltip::ShowTooltip(centered, _multiplierLength, static_cast<SpriteType>(trophy));
  }
}

}  // namespace lark::features
