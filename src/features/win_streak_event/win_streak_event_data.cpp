#include "features/win_streak_event/win_streak_event_data.h"

#include "engine/core/error.h"
#include "engine/core/json.h"
#include "features/league/json_fields.h"

namespace lark::features {
namespace {

// Every level type, SurvivorMode too: a survivor level of the main order played as a normal game counts.
constexpr int kLevelTypes = static_cast<int>(LevelType::SurvivorMode) + 1;

Json ToJson(const BotInfo& bot) { return {{"Id", bot.id}, {"IconId", bot.iconId}, {"FrameId", bot.frameId}}; }

BotInfo ReadBot(const Json& json) {
  BotInfo bot;
  ReadField(json, "Id", bot.id);
  ReadField(json, "IconId", bot.iconId);
  ReadField(json, "FrameId", bot.frameId);
  return bot;
}

}  // namespace

EventStage GetEventStage(EventState state) {
  switch (state) {
    case EventState::InSecond:
    case EventState::CompletedSecond:
      return EventStage::Night;
    case EventState::NotParticipated:
    case EventState::InFirst:
    case EventState::CompletedFirst:
      return EventStage::Day;
  }
  throw Error(fmt::format("No event state has the number {}", static_cast<int>(state)));
}

WinStreakEventData WinStreakEventData::Parse(const std::string& text) {
  const Json json = Json::parse(text);
  WinStreakEventData data;
  data.participantCount = json.at("ParticipantCount").get<int>();
  data.stepCount = json.at("StepCount").get<int>();
  for (const Json& ratio : json.at("DropRatio")) {
    data.dropRatio.push_back({static_cast<LevelType>(ratio.value("LevelType", 0)), ratio.at("Min").get<float>(),
                              ratio.at("Max").get<float>()});
  }
  for (const Json& reward : json.at("RewardInfo")) {
    data.rewardInfo.push_back({reward.at("StepIndex").get<int>(), reward.at("RewardData").at("Amount").get<int>()});
  }
  ReadField(json, "FirstTimeWinAnimationShowSteps", data.firstTimeWinAnimationShowSteps);
  ReadField(json, "AfterFirstTimeWinAnimationShowSteps", data.afterFirstTimeWinAnimationShowSteps);
  Require(data.participantCount >= 1, "The win-streak event has no participants");
  Require(data.stepCount >= 1, "The win-streak event has no steps");
  Require(std::ssize(data.dropRatio) >= kLevelTypes, "The win-streak event lacks a drop ratio of a level type");
  Require(!data.rewardInfo.empty(), "The win-streak event lists no prize");
  for (const DropRatio& ratio : data.dropRatio) {
    Require(ratio.min <= ratio.max, "A win-streak drop ratio runs from {} down to {}", ratio.min, ratio.max);
  }
  return data;
}

std::string WinStreakPersistedData::Serialize() const {
  Json bots = nullptr;
  if (participantBots) {
    bots = Json::array();
    for (const BotInfo& bot : *participantBots) bots.push_back(ToJson(bot));
  }
  const Json json = {{"Id", id},
                     {"StartTime", startTime},
                     {"EventDay", eventDay},
                     {"WinCount", winCount},
                     {"IsParticipated", isParticipated},
                     {"EventState", static_cast<int>(eventState)},
                     {"LastRemindedDay", lastRemindedDay},
                     {"EventCompleteDay", eventCompleteDay},
                     {"StartSource", startSource ? Json(*startSource) : Json()},
                     {"EgoTargetStage", egoTargetStage},
                     {"ParticipantBots", bots}};
  return json.dump();
}

WinStreakPersistedData WinStreakPersistedData::Parse(const std::string& text) {
  const Json json = Json::parse(text);
  WinStreakPersistedData record;
  ReadField(json, "Id", record.id);
  ReadField(json, "StartTime", record.startTime);
  ReadField(json, "EventDay", record.eventDay);
  ReadField(json, "WinCount", record.winCount);
  ReadField(json, "IsParticipated", record.isParticipated);
  int state = 0;
  ReadField(json, "EventState", state);
  Require(state >= 0 && state <= static_cast<int>(EventState::CompletedSecond), "Unknown win-streak state {}", state);
  record.eventState = static_cast<EventState>(state);
  ReadField(json, "LastRemindedDay", record.lastRemindedDay);
  ReadField(json, "EventCompleteDay", record.eventCompleteDay);
  if (const auto source = json.find("StartSource"); source != json.end() && !source->is_null()) {
    record.startSource = source->get<std::string>();
  }
  ReadField(json, "EgoTargetStage", record.egoTargetStage);
  if (const auto bots = json.find("ParticipantBots"); bots != json.end() && !bots->is_null()) {
    std::vector<BotInfo>& list = record.Bots();
    for (const Json& bot : *bots) list.push_back(ReadBot(bot));
  }
  return record;
}

}  // namespace lark::features
