// The win-streak balloons' two counters: the participants left, which rolls down through each rival that dropped out,
// and the step reached, which rolls up by one after a win. Both read the stored run.
#pragma once

#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "kit/theme.h"
#include "kit/views.h"

namespace lark::features {

// A number that rolls through a list of values in a window one line high.
class RollingNumber final : public UiComponent {
 public:
  RollingNumber(Node& lines, float size) : _lines(lines), _size(size) {}

  void Show(const std::vector<int>& values, int shown);
  // To the last value.
  Tween RollToEnd(float seconds, float delay);

 private:
  Node& _lines;
  float _size;
  int _count = 0;
};

struct CounterStyle {
  float size = 72;
  kit::Tone tone = kit::Tone::Ink;
};

class WinStreakEventParticipantCount final : public UiComponent {
 public:
  WinStreakEventParticipantCount(RollingNumber& number, Text& total) : _number(number), _total(total) {}

  // `forAnim` shows the count from before the latest drop.
  void Prepare(bool forAnim);
  void PlayAnimation();

 private:
  RollingNumber& _number;
  Text& _total;
};

class WinStreakEventStageCount final : public UiComponent {
 public:
  WinStreakEventStageCount(RollingNumber& number, Text& total) : _number(number), _total(total) {}

  void Prepare(bool isWin, bool isLose);
  void PlayAnimation(bool isWin);

 private:
  RollingNumber& _number;
  Text& _total;
};

// An icon, the rolling number and "/total" in a row.
WinStreakEventParticipantCount& ParticipantCounter(UiParent parent, const CounterStyle& style = {});
WinStreakEventStageCount& StageCounter(UiParent parent, const CounterStyle& style = {});

}  // namespace lark::features
