/*
 * Shows a strip of multipliers that runs back from the current streak's label to the first one
 * while its colours turn towards the losing ones. When enabled, the strip builds a row holding the
 * ladder three times over, paints it and arms the rewind. From then on Update drives it through
 * its phases: snap to the streak, hold, move, hold, and start over when looping. The move stays
 * within the middle copy, so that the outer copies give it neighbours on both sides. The function
 * at the end assembles the nodes and hands them to the handler.
 */
#include "features/multiplier_platform/ego_rewind_strip.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "features/multiplier/multiplier_manager.h"
#include "features/multiplier_platform/cell_visuals.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "features/multiplier_platform/streak_list_partitioner.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

using Helper = MultiplierPlatformHelper;

constexpr Vec2 kStripSize{820, 150};
constexpr Vec2 kLabelSize{150, 110};
constexpr Vec2 kSeparatorSize{12, 84};
constexpr float kWideLabelMargin = 15;
constexpr int kTrophiesPerWin = 10;

// Edges are measured along the row from the content's left end, and hold only for a node whose
// pivot is in the middle, as Build sets it.
float LeftOf(const Node& node) {
  return node.Get<RectTransform>().AnchoredPosition().x - node.Get<RectTransform>().Width() / 2;
}
float RightOf(const Node& node) { return LeftOf(node) + node.Get<RectTransform>().Width(); }

}  // namespace

// ---- The hider ----

void MultiplierPlatformEgoSeparatorHider::Initialize(const std::vector<Image*>& separators) {
  for (Image* separator : separators) _separators.emplace_back(separator);
  _initialized = true;
}

void MultiplierPlatformEgoSeparatorHider::LateUpdate() {
  if (!hideZone || !_initialized) return;
  for (const Ref<Image>& separator : _separators) {
    if (!separator) continue;
    const Vec2 centre = separator->GetRect().WorldCenter();
    // Without a window every separator counts as inside. A hidden separator is still measured on
    // each pass, so it comes back once it has left the zone.
    const bool inWindow = !window || window->ContainsWorldPoint(centre);
    separator->GetNode().SetActive(inWindow && !hideZone->ContainsWorldPoint(centre));
  }
}

// ---- Building ----

Node& MultiplierPlatformEgoRewindHandler::Create(const Template& make) {
  Node& copy = make(content->GetNode());
  if (Text* text = copy.Find<Text>())
    _labels.push_back(text);
  else if (Image* image = copy.Find<Image>())
    _separators.push_back(image);
  _children.push_back(&copy);
  return copy;
}

void MultiplierPlatformEgoRewindHandler::AddSequence(const std::vector<MultiplierPlatformRewardData>& rewards,
                                                     bool recordToCenter, bool addLeadingSeparator) {
  // Only the first of the three sequences asks for the leading separator; the others start right
  // after the one that closed the sequence before. A ladder of 10 makes 30 labels and 31
  // separators.
  if (addLeadingSeparator) Create(separatorTemplate);
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    Node& label = Create(labelTemplate);
    Text* text = label.FindInChildren<Text>();
    if (text) text->SetText(fmt::format("x{}", rewards[i].multiplier));
    // Only the middle copy is recorded, so looking up a stage cannot lead to its twin in an outer
    // copy. Stages are counted from 1, and a multiplier that several stages share keeps all its
    // labels.
    if (recordToCenter && text) {
      _centerLabels.push_back(text);
      _stageToLabel[static_cast<int>(i) + 1] = text;
      _multiplierToLabels[rewards[i].multiplier].push_back(text);
    }
    Create(separatorTemplate);
  }
}

// The row is laid out here, from half a window in on the left to half a window beyond its end, so that the first
// and the last label can reach the middle.
void MultiplierPlatformEgoRewindHandler::Build(const std::vector<MultiplierPlatformRewardData>& rewards) {
  content->GetNode().DestroyChildren();
  // These lists point into the nodes just destroyed, so each is emptied before the row is built
  // again.
  _labels.clear();
  _separators.clear();
  _centerLabels.clear();
  _stageToLabel.clear();
  _multiplierToLabels.clear();
  _children.clear();
  AddSequence(rewards, false, true);
  AddSequence(rewards, true, false);
  AddSequence(rewards, false, false);
  // In a window of 820 the padding is 410. With labels of 150 and separators of 12, a ladder of 3
  // gives a row of 1470, from 410 to 1880, and a content width of 2290; the first label is centred
  // at 410 + 12 + 75 = 497.
  const float padding = std::round(viewport->Width() * 0.5f);
  float x = padding;
  for (Node* child : _children) {
    RectTransform& rect = child->Get<RectTransform>();
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({x + rect.Width() / 2, 0});
    x += rect.Width();
  }
  _contentWidth = x + padding;
  content->SetSize({_contentWidth, content->Height()});
  // Drawn after all the separators, the labels share their draw calls; the row's order lives in _children.
  for (Text* label : _labels) label->GetNode().SetAsLastSibling();
}

// ---- Showing ----

void MultiplierPlatformEgoRewindHandler::OnEnable() {
  const int k = Helper::GetCurrentStreakCount();
  const auto& rewards = Helper::TryGetAllStreakRewards();
  Build(rewards);
  Play(k, loopRewind);
  SetTrophyLostText();
  CheckX2ForText();
  const auto parts = MultiplierPlatformStreakListPartitioner::PartitionByStreak(k, static_cast<int>(rewards.size()),
                                                                                _labels, _separators);
  MultiplierPlatformTextFontHelper::UpdateUIFonts(sliderBackgroundRelated, parts.wonLabels, parts.notWonLabels,
                                                  parts.wonSeparators, parts.notWonSeparators);
  CheckAllLabelsMargin();
  if (egoHider) egoHider->Initialize(_separators);
  const auto& colors = MultiplierPlatformTextColors();
  // Read only now, after the row and its background have been painted, since the rewind starts
  // from these colours. The first separator stands for all of them: SetColors gives the whole row
  // one colour.
  _backgroundStart = sliderBackgroundRelated.empty() ? kWhite : sliderBackgroundRelated.front()->GetColor();
  _backgroundEnd = colors.rewindEndColor;
  _separatorStart = _separators.empty() ? kWhite : _separators.front()->GetColor();
  _separatorEnd = colors.rewindSeparatorEndColor;
  SetColors(0);
}

// Hiding the strip halfway through a rewind puts back the starting colours; the position is left
// to the next Snap.
void MultiplierPlatformEgoRewindHandler::OnDisable() {
  StopRoutines();
  SetColors(0);
}

void MultiplierPlatformEgoRewindHandler::StopRoutines() { _phase = Phase::Idle; }

// Only arms the rewind. The move begins with Snap at a later Update, by which time OnEnable has
// finished the row.
void MultiplierPlatformEgoRewindHandler::Play(int currentStreakOneBased, bool loop) {
  StopRoutines();
  _streak = currentStreakOneBased;
  _loop = loop;
  _phase = Phase::FirstFrame;
}

void MultiplierPlatformEgoRewindHandler::StopLoop() {
  if (_loop) StopRoutines();
  _loop = false;
}

void MultiplierPlatformEgoRewindHandler::SetTrophyLostText() {
  if (!trophyText) return;
  const std::optional<int> multiplier = Helper::TryGetCurrentStageStreakMultiplier();
  trophyText->SetText(std::to_string(multiplier ? *multiplier * kTrophiesPerWin : kTrophiesPerWin));
}

// Reads the labels that Build has just written and doubles them in place, x5 becoming x10. It must
// run once for each build, as a second pass would double the doubled figures.
void MultiplierPlatformEgoRewindHandler::CheckX2ForText() {
  if (!MultiplierManager::IsX2Active()) return;
  for (Text* label : _labels) {
    std::string digits = label->GetText();
    std::erase(digits, 'x');
    if (!digits.empty() && std::ranges::all_of(digits, [](char c) { return std::isdigit(c) != 0; })) {
      label->SetText(fmt::format("x{}", 2 * std::stoi(digits)));
    }
  }
}

int MultiplierPlatformEgoRewindHandler::GetDecimalValue(const Text& label) {
  std::string digits = label.GetText();
  std::erase(digits, 'x');
  Require(!digits.empty() && std::ranges::all_of(digits, [](char c) { return std::isdigit(c) != 0; }),
          "A strip label reads \"{}\", which is no multiplier", label.GetText());
  return std::stoi(digits);
}

// Two-figure multipliers sit a little to the right, clear of the separator before them.
void MultiplierPlatformEgoRewindHandler::CheckAllLabelsMargin() {
  for (Text* label : _labels) {
    if (GetDecimalValue(*label) < 10) continue;
    RectTransform& rect = label->GetRect();
    rect.SetAnchoredPosition({kWideLabelMargin / 2, rect.AnchoredPosition().y});
    rect.SetSize({rect.Width() - kWideLabelMargin, rect.Height()});
  }
}

void MultiplierPlatformEgoRewindHandler::SetSliderColor(Color color) {
  for (Image* image : sliderBackgroundRelated) {
    if (image) image->SetColor(color);
  }
}

void MultiplierPlatformEgoRewindHandler::SetSeparatorColor(Color color) {
  for (Image* image : _separators) image->SetColor(color);
}

void MultiplierPlatformEgoRewindHandler::SetColors(float at) {
  SetSliderColor(_backgroundStart + (_backgroundEnd - _backgroundStart) * at);
  SetSeparatorColor(_separatorStart + (_separatorEnd - _separatorStart) * at);
}

// A streak outside the ladder goes to the nearest stage: with 10 stages, streak 0 gives the label
// of stage 1 and streak 12 that of stage 10. Null comes back only when the middle copy is empty.
Text* MultiplierPlatformEgoRewindHandler::ResolveByStreak(int streakOneBased) const {
  if (const auto found = _stageToLabel.find(streakOneBased); found != _stageToLabel.end()) return found->second;
  if (_centerLabels.empty()) return nullptr;
  const int clamped = std::clamp(streakOneBased, 1, static_cast<int>(_centerLabels.size()));
  if (const auto found = _stageToLabel.find(clamped); found != _stageToLabel.end()) return found->second;
  return _centerLabels[static_cast<std::size_t>(clamped) - 1];
}

Text* MultiplierPlatformEgoRewindHandler::ResolveByMultiplier(int multiplier, int preferStreakOneBased) const {
  if (const auto found = _multiplierToLabels.find(multiplier);
      found != _multiplierToLabels.end() && !found->second.empty()) {
    const auto& list = found->second;
    // The preferred number counts from 1 among the labels that share this multiplier, not along
    // the ladder; outside that list the first label is taken.
    const bool inRange = preferStreakOneBased >= 1 && preferStreakOneBased <= std::ssize(list);
    return inRange ? list[static_cast<std::size_t>(preferStreakOneBased) - 1] : list.front();
  }
  const std::vector<Text*>* nearest = nullptr;
  int best = 0;
  for (const auto& [key, list] : _multiplierToLabels) {
    if (list.empty()) continue;
    if (!nearest || std::abs(key - multiplier) < best) {
      nearest = &list;
      best = std::abs(key - multiplier);
    }
  }
  if (nearest) return nearest->front();
  return _centerLabels.empty() ? nullptr : _centerLabels.front();
}

float MultiplierPlatformEgoRewindHandler::CalculateVisualCenterForLabel(const Text& label, float extraOffset) const {
  const Node& row = label.GetNode().Parent() == &content->GetNode() ? label.GetNode() : *label.GetNode().Parent();
  const auto at = std::ranges::find(_children, &row);
  const float width = viewport->Width();
  // The content's x that puts the label in the middle is half a window minus the label's centre.
  // With a window of 820 and a ladder of 3, the middle copy's first label spans 908 to 1058, so
  // its centre of 983 gives -573 before offsets.
  float x = width * 0.5f - (LeftOf(row) + RightOf(row)) / 2 + extraOffset;
  if (at != _children.end() && at != _children.begin() && at + 1 != _children.end()) {
    const Node& prev = **(at - 1);
    const Node& next = **(at + 1);
    // Between two neighbours the centre is taken from their facing edges rather than from the
    // label's own rectangle. With no gap, or one of two windows or more, the label's own centre
    // stays.
    const float gap = LeftOf(next) - RightOf(prev);
    if (gap > 0 && gap < 2 * width) x = width * 0.5f - (RightOf(prev) + LeftOf(next)) * 0.5f + extraOffset;
  }
  return ClampToScrollable(x);
}

float MultiplierPlatformEgoRewindHandler::ClampToScrollable(float targetX) const {
  // The content may go left only until its right end meets the window's: 820 - 2290 = -1470. When
  // the content is narrower than the window, the cap at 0 keeps the lower bound from passing the
  // upper one, which std::clamp does not allow.
  const float lowest = std::min(viewport->Width() - _contentWidth, 0.0f);
  return std::clamp(targetX, lowest, 0.0f);
}

// ---- The rewind ----

void MultiplierPlatformEgoRewindHandler::Snap() {
  Text* label = ResolveByStreak(_streak);
  Text* first = _centerLabels.empty() ? nullptr : _centerLabels.front();
  if (!label || !first) {
    _phase = Phase::Idle;
    return;
  }
  MoveContent(CalculateVisualCenterForLabel(*label, globalOffset + snapOffset));
  SetColors(0);
  // Read back after the move, so the rewind starts from where the content stands. On a ladder of 3
  // it runs from -897 at streak 3 to -573 at stage 1, offsets aside.
  _moveFrom = ContentX();
  _moveTo = CalculateVisualCenterForLabel(*first, globalOffset + rewindOffset);
  _clock = 0;
  _phase = holdAtStart > 0 ? Phase::HoldAtStart : Phase::Moving;
}

// Labels that lie wholly outside the window are switched off; the hider does the same for the separators.
void MultiplierPlatformEgoRewindHandler::MoveContent(float x) {
  content->SetAnchoredPosition({x, 0});
  const float width = viewport->Width();
  for (Text* label : _labels) {
    const Node& row = label->GetNode().Parent() == &content->GetNode() ? label->GetNode() : *label->GetNode().Parent();
    const float left = x + LeftOf(row), right = x + RightOf(row);
    label->GetNode().SetActive(right > 0 && left < width);
  }
}

// Runs in real time, so that a paused game does not stop the strip.
void MultiplierPlatformEgoRewindHandler::Update() {
  const float delta = Time::UnscaledDelta();
  switch (_phase) {
    case Phase::Idle:
      return;
    case Phase::FirstFrame:
      return Snap();
    case Phase::HoldAtStart:
      if ((_clock += delta) >= holdAtStart) {
        _clock = 0;
        _phase = Phase::Moving;
      }
      return;
    case Phase::Moving: {
      // While moving, the clock is a share from 0 to 1 and not seconds, hence the resets between
      // phases. Once it reaches 1, one more frame sets the exact end position and colours.
      if (_clock >= 1) {
        MoveContent(_moveTo);
        SetColors(1);
        _clock = 0;
        _phase = holdAtEnd > 0 ? Phase::HoldAtEnd : Phase::Idle;
        // With no hold at the end, a loop goes straight back to FirstFrame, where Snap restores
        // the position and the colours.
        if (_phase == Phase::Idle && _loop) _phase = Phase::FirstFrame;
        return;
      }
      const float e = ease(Clamp01(_clock));
      MoveContent(_moveFrom + e * (_moveTo - _moveFrom));
      SetColors(e);
      // Advanced after drawing, so the first moving frame still shows the start. With a rewindTime
      // of 2 s, a frame of 0.02 s adds 0.01; the lower limit keeps a rewindTime of 0 from dividing
      // by zero.
      _clock += delta / std::max(rewindTime, 0.0001f);
      return;
    }
    case Phase::HoldAtEnd:
      if ((_clock += delta) >= holdAtEnd) _phase = _loop ? Phase::FirstFrame : Phase::Idle;
      return;
  }
}

// ---- The end-game offer's warning ----

void BuildMultiplierPlatformFailWarning(Node& root) {
  root.Add<RectTransform>(Place{.size = {kit::kBodyWidth, 600}});
  Layout& column = kit::Column(root, {.spacing = 30}, {.size = {kit::kBodyWidth, 0}});
  Layout& trophies = kit::Row(column, {.spacing = 16});
  AddImage(trophies, "icons/trophy", {.size = Vec2(130)});
  Text& trophyText = AddText(trophies, "10", kit::Outlined(92, kit::Tone::Gold), {.size = {220, 110}});

  kit::PlateView& frame = kit::Plate(column, kit::Tone::White, {.size = kStripSize + Vec2(24)});
  Image& background = kit::Rounded(frame, {.size = kStripSize}, kWhite, 40);
  RectTransform& viewport = AddRect(background, "Viewport", {.size = kStripSize});
  viewport.GetNode().Add<Mask>();
  RectTransform& content = AddRect(viewport, "Content", {.anchor = Anchor::Left, .size = {0, kStripSize.y}});
  // With the pivot at the left end, the content's x is the position of its left edge, which
  // MoveContent and ClampToScrollable count on.
  content.SetPivot({0, 0.5f});
  content.SetAnchoredPosition({0, 0});
  RectTransform& zone = AddRect(frame, "Indicator", {.size = {kLabelSize.x + 12, kStripSize.y + 20}});
  kit::Rounded(zone, Stretch(), Rgb(0xf0483e).WithAlpha(0.18f), 30).SetBlocksTouches(false);
  AddImage(zone, "icons/arrow_down", {.anchor = Anchor::Top, .at = {0, 44}, .size = Vec2(60)});

  auto& handler = frame.GetNode().Add<MultiplierPlatformEgoRewindHandler>();
  auto& hider = frame.GetNode().Add<MultiplierPlatformEgoSeparatorHider>();
  hider.hideZone = &zone;
  hider.window = &viewport;
  handler.egoHider = &hider;
  // OnEnable uses the viewport, the content and both templates without checking them, so they must
  // be set by the time it runs; the hider and the trophy text may be left out.
  handler.viewport = &viewport;
  handler.content = &content;
  handler.sliderBackgroundRelated = {&background};
  handler.trophyText = &trophyText;
  handler.labelTemplate = [](Node& row) -> Node& {
    TextStyle style = kit::Outlined(64, kit::Tone::White);
    style.outline = 0;
    return AddText(row, "x1", style, {.anchor = Anchor::Left, .size = kLabelSize}).GetNode();
  };
  handler.separatorTemplate = [](Node& row) -> Node& {
    return kit::Rounded(row, {.anchor = Anchor::Left, .size = kSeparatorSize}, kWhite, 6).GetNode();
  };
  kit::Paragraph(column, "You will lose your multiplier!");
}

}  // namespace lark::features
