/*
 * Shows two counters of the event, the participants left and the steps won, each as a rolling
 * number before a fixed total. A RollingNumber stacks its values as lines in a masked window and
 * slides the stack upwards. Prepare shows the value from before the change and PlayAnimation rolls
 * on from it, while the persisted data they read already holds the result.
 */
#include "features/win_streak_event/screens/balloon_counters.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "features/win_streak_event/win_streak_event_helper.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

using Helper = WinStreakEventHelper;

// The cap of 1.6 seconds takes hold from 14 dropped bots on, as 14 times 0.12 is 1.68.
constexpr float kParticipantSecondsPerBot = 0.12f;
constexpr float kParticipantSecondsMax = 1.6f;
constexpr float kParticipantDelay = 0.6f;
constexpr float kStageSeconds = 0.5f;
constexpr float kStageDelay = 1.0f;
constexpr int kWidestNumber = 2;

template <class Counter>
Counter& AddCounter(UiParent parent, const CounterStyle& style, Sprite icon) {
  Layout& row = kit::Row(parent, {.spacing = 8});
  AddImage(row, icon, {.size = Vec2(style.size * 1.1f)});
  const float lineHeight = style.size * 1.3f;
  RectTransform& window = AddRect(row, "Window", {.size = {style.size * 0.62f * kWidestNumber, lineHeight}});
  // The mask hides the lines above and below the one in the window.
  window.GetNode().Add<Mask>();
  RectTransform& lines = AddRect(window, "Lines", {.anchor = Anchor::TopEdge, .size = {0, lineHeight}});
  RollingNumber& number = window.GetNode().Add<RollingNumber>(lines.GetNode(), style.size);
  Text& total = AddText(row, "", kit::Aligned(kit::Outlined(style.size * 0.7f, style.tone), TextAlign::Left),
                        {.size = {style.size * 1.6f, lineHeight}});
  return row.GetNode().Add<Counter>(number, total);
}

}  // namespace

// ---- The rolling number ----

void RollingNumber::Show(const std::vector<int>& values, int shown) {
  // A roll still running would keep sliding the lines that are about to be replaced.
  Tweens::Kill(this);
  _lines.DestroyChildren();
  const float lineHeight = GetRect().Size().y;
  for (std::size_t i = 0; i < values.size(); ++i) {
    AddText(_lines, std::to_string(values[i]), kit::Outlined(_size),
            {.anchor = Anchor::TopEdge, .at = {0, -lineHeight * static_cast<float>(i)}, .size = {0, lineHeight}});
  }
  _count = static_cast<int>(values.size());
  _lines.Get<RectTransform>().SetAnchoredPosition({0, lineHeight * static_cast<float>(shown)});
}

Tween RollingNumber::RollToEnd(float seconds, float delay) {
  const float lineHeight = GetRect().Size().y;
  // Uses the count from the last Show. The lower limit of 0 keeps the stack in place when there
  // are no values.
  const Vec2 end{0, lineHeight * static_cast<float>(std::max(_count - 1, 0))};
  return Tween(this).Slide(_lines.Get<RectTransform>(), end, seconds).Ease(Ease::InOutCubic).StartAfter(delay);
}

// ---- Participants ----

void WinStreakEventParticipantCount::Prepare(bool forAnim) {
  // The player is not among the bots, hence the one added.
  const int left = Helper::GetPersistedData().BotCount() + 1;
  const int dropped = static_cast<int>(Helper::LastDroppedBots().size());
  _number.Show({forAnim ? left + dropped : left}, 0);
  _total.SetText(fmt::format("/{}", Helper::GetEventData().participantCount));
}

void WinStreakEventParticipantCount::PlayAnimation() {
  const int left = Helper::GetPersistedData().BotCount() + 1;
  const int dropped = static_cast<int>(Helper::LastDroppedBots().size());
  // With nobody dropped, the number from Prepare stays and nothing moves.
  if (dropped <= 0) return;
  std::vector<int> values;
  // With 7 left and 3 dropped the lines read 10, 9, 8, 7 and roll in 0.36 seconds. The first
  // equals what Prepare showed for the animation, so the number does not jump.
  for (int value = left + dropped; value >= left; --value) values.push_back(value);
  _number.Show(values, 0);
  const float seconds = std::min(kParticipantSecondsPerBot * static_cast<float>(dropped), kParticipantSecondsMax);
  _number.RollToEnd(seconds, kParticipantDelay).OnComplete([this] { kit::Bump(GetNode()); });
}

// ---- Steps ----

void WinStreakEventStageCount::Prepare(bool isWin, bool isLose) {
  const int wins = Helper::GetPersistedData().winCount;
  _total.SetText(fmt::format("/{}", Helper::GetEventData().stepCount));
  _number.Show({isWin ? wins - 1 : wins}, 0);
  (void)isLose;
}

void WinStreakEventStageCount::PlayAnimation(bool isWin) {
  const int wins = Helper::GetPersistedData().winCount;
  const int from = isWin ? wins - 1 : wins;
  // With 3 wins stored, a win rolls from 2 to 3, and any other call from 3 to 4.
  _number.Show({from, isWin ? wins : wins + 1}, 0);
  _number.RollToEnd(kStageSeconds, kStageDelay).OnComplete([this] { kit::Bump(GetNode()); });
}

WinStreakEventParticipantCount& ParticipantCounter(UiParent parent, const CounterStyle& style) {
  return AddCounter<WinStreakEventParticipantCount>(parent, style, "win_streak/people");
}

WinStreakEventStageCount& StageCounter(UiParent parent, const CounterStyle& style) {
  return AddCounter<WinStreakEventStageCount>(parent, style, "win_streak/balloon_day");
}

}  // namespace lark::features
