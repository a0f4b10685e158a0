/*
 * Drives small, independent node behaviours from engine callbacks and from events they subscribe
 * to. Those that follow another object also read its present state once when they start, since the
 * event tells only of later changes. Each keeps its state in its own fields, except for the link
 * event, which all link openers share.
 */
#include "framework/screens/widgets.h"

#include <algorithm>
#include <cctype>

#include "engine/core/app_run.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/logging/log.h"
#include "platform/other_apps.h"

namespace lark::inline framework {
namespace {

constexpr float kShaderTimePeriod = 10;

struct State {
  Event<const std::string&> onLinkClicked;
};

// Only the text is lowered, so the prefix must be given in lower case. A text shorter than the
// prefix compares as unequal. The unsigned char matters because std::tolower is undefined for
// negative values.
bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerCasePrefix) {
  return std::ranges::equal(text.substr(0, lowerCasePrefix.size()), lowerCasePrefix,
                            [](unsigned char a, char b) { return std::tolower(a) == b; });
}

}  // namespace

void FadeCanvasMain::OnCreate() {
  if (!GetNode().Find<CanvasGroup>()) Log::Error("CanvasGroup component is missing!");
  // Gathered once, so a group added below later does not take part in the fade.
  for (CanvasGroup* group : GetNode().FindAllInChildren<CanvasGroup>()) _groups.emplace_back(group);
}

Task FadeCanvasMain::Fade() {
  for (;;) {
    float time = 0;
    do {  // at least a frame a round, or a duration of 0 would never let go
      SetAlpha(InverseLerp(0, duration, time));
      time += Time::Delta();
      co_await NextFrame();
    } while (time < duration);
    SetAlpha(1);
    Log::Info("Fade completed. Looping...");
  }
}

void FadeCanvasMain::SetAlpha(float progress) const {
  for (const Ref<CanvasGroup>& group : _groups) {
    if (group) group->SetAlpha(alphaCurve.Evaluate(progress));
  }
}

Event<const std::string&>& LinkOpener::OnLinkClicked() { return RunState<State>().onLinkClicked; }

void LinkOpener::OnPointerClick(const PointerEvent& event) {
  const auto* text = GetNode().Find<Text>();
  std::optional<std::string> link = text ? text->LinkAt(event.world) : std::nullopt;
  if (!link) return;
  // This comes before the next test so that a link starting with "www" passes it and opens too.
  // Other links open nothing but still raise the event, which carries the completed text.
  if (StartsWithIgnoringCase(*link, "www")) link->insert(0, "https://");
  if (StartsWithIgnoringCase(*link, "http")) platform::OtherApps().OpenUrl(*link);
  OnLinkClicked().Raise(*link);
}

SlicedFillBarSimple::SlicedFillBarSimple(RectTransform& fill, float leftOffsetPercent, float rightOffsetPercent)
    : _fill(fill), _leftOffsetPercent(Clamp01(leftOffsetPercent)), _rightOffsetPercent(Clamp01(rightOffsetPercent)) {}

void SlicedFillBarSimple::Set01(float value) {
  _normalized = Clamp01(value);
  Apply();
}

void SlicedFillBarSimple::OnEnable() {
  if (!_fill) return;
  // Pinned to the frame's left edge at full height with the pivot on that edge, the fill grows to
  // the right as its width is set.
  _fill->SetAnchors({0, 0}, {0, 1});
  _fill->SetPivot({0, 0.5f});
  Apply();
}

void SlicedFillBarSimple::Apply() const {
  if (!_fill) return;
  const float frame = std::max(GetRect().Width(), 0.0f);
  const float left = frame * _leftOffsetPercent;
  // A frame 200 wide with both offsets at 0.05 has room for 180, so a value of 0.5 gives 90,
  // starting at x = 10. Offsets that together exceed 1 give 0.
  float width = std::max(frame - left - frame * _rightOffsetPercent, 0.0f) * _normalized;
  // A value of 0 is exempt from the minimum width, so an empty bar shows no stub.
  if (const auto* image = _fill->GetNode().Find<Image>(); image && _normalized > 0) {
    const Sprite::Borders borders = image->GetSprite().Slice();
    // A pill's ends are as wide as its height, however large its slice scale.
    const float heightScale = _fill->Height() / std::max(borders.top + borders.bottom, 1.0f);
    // With side borders adding up to 40, top and bottom to 40, a height of 20 and a slice scale of
    // 1, the smaller scale is 0.5 and the fill is at least 20 wide.
    width = std::max(width, (borders.left + borders.right) * std::min(image->SliceScale(), heightScale));
  }
  _fill->SetAnchoredPosition({left, 0});
  _fill->SetWidth(width);
}

TextCloner::TextCloner(Text& textSource) : _textSource(textSource) {}

void TextCloner::OnEnable() {
  if (!_textSource) return;
  _textSource->onChanged.Subscribe(this, &TextCloner::Copy);
  // Catches up with changes made while this was disabled.
  Copy();
}

void TextCloner::OnDisable() {
  if (_textSource) _textSource->onChanged.UnsubscribeAll(this);
}

void TextCloner::Copy() { GetNode().Get<Text>().SetText(_textSource->GetText()); }

AnchoredPositionSetterByTargetObjectActivation::AnchoredPositionSetterByTargetObjectActivation(
    GameObjectActivationNotify& target, float defaultXPosition, float targetXPosition)
    : _target(target), _defaultXPosition(defaultXPosition), _targetXPosition(targetXPosition) {}

void AnchoredPositionSetterByTargetObjectActivation::OnCreate() {
  _target->onActivationChanged.Subscribe(this, &AnchoredPositionSetterByTargetObjectActivation::Apply);
  Apply(_target->GetNode().IsActive());
}

void AnchoredPositionSetterByTargetObjectActivation::Apply(bool targetIsActive) {
  // Only x is replaced; y stays as the layout or other code left it.
  GetRect().SetAnchoredPosition(
      {targetIsActive ? _defaultXPosition : _targetXPosition, GetRect().AnchoredPosition().y});
}

void ShaderTimeSetter::Update() {
  _timer = Repeat(_timer + Time::Delta(), kShaderTimePeriod);
  onTimer.Raise(_timer);
}

}  // namespace lark::inline framework
