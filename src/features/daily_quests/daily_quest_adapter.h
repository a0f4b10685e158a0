// How a module reports progress on a daily quest without depending on the quests, as the fortune wheel does for its
// spins. The quests point the callback at themselves from their start-up hook; until then a report is dropped.
#pragma once

#include <functional>

#include "engine/core/app_run.h"

namespace lark::features {

enum class DailyQuestId;

struct DailyQuestAdapter {
  static DailyQuestAdapter& Get() { return RunState<DailyQuestAdapter>(); }

  std::function<void(DailyQuestId, int /*amount*/)> AddDailyQuestProgression = [](DailyQuestId, int) {};
};

}  // namespace lark::features
