// The records of the win-streak balloons: the designers' data of each stage, the stored run and a simulated rival.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/levels/level_type.h"

namespace lark::features {

// The numbers are stored and passed between modules; they never change.
enum class EventState { NotParticipated = 0, InFirst = 1, CompletedFirst = 2, InSecond = 3, CompletedSecond = 4 };
enum class EventStage { Day = 0, Night = 1 };
enum class WinStreakEventRewardType { Big = 0, Half = 1 };

// Night for a state of the second stage, Day otherwise. Throws for a number that is no state.
EventStage GetEventStage(EventState state);

// The share of the remaining rivals that a won level of one type lets through.
struct DropRatio {
  LevelType levelType = LevelType::Normal;
  float min = 1;
  float max = 1;
};

// A prize at a win count; only coins are paid.
struct RewardInfo {
  int stepIndex = 0;
  int amount = 0;
};

struct WinStreakEventData {
  int participantCount = 0;            // the player included
  int stepCount = 0;                   // wins that complete the stage
  std::vector<DropRatio> dropRatio;    // by LevelType number
  std::vector<RewardInfo> rewardInfo;  // the first is the halfway prize, the others grand prizes
  std::vector<int> firstTimeWinAnimationShowSteps;
  std::vector<int> afterFirstTimeWinAnimationShowSteps;

  // Throws unless the data covers every level type that counts, lists a prize and has at least one participant.
  static WinStreakEventData Parse(const std::string& text);
};

struct BotInfo {
  int id = 0;  // 1 to ParticipantCount - 1 within a run
  int iconId = 0;
  int frameId = 0;

  bool operator==(const BotInfo&) const = default;
};

// The stored run. A new record has Id 0; every started run counts one more.
struct WinStreakPersistedData {
  int id = 0;
  int startTime = 0;  // UTC seconds
  int eventDay = 0;   // UTC day number of the start
  int winCount = 0;
  bool isParticipated = false;  // of the older save format; read only by its migration
  EventState eventState = EventState::NotParticipated;
  int lastRemindedDay = 0;
  int eventCompleteDay = 0;
  std::optional<std::string> startSource;
  int egoTargetStage = 0;  // the last win count that the extra drop after a continue covers; -1 for none
  std::optional<std::vector<BotInfo>> participantBots;

  // The names as written above with a capital, in this order; the state as its number.
  std::string Serialize() const;
  // Throws on text that is not an object or on an unknown state; absent members keep their new values.
  static WinStreakPersistedData Parse(const std::string& text);

  std::vector<BotInfo>& Bots() { return participantBots ? *participantBots : participantBots.emplace(); }
  int BotCount() const { return participantBots ? static_cast<int>(participantBots->size()) : 0; }
};

}  // namespace lark::features
