/*
 * Keeps each group's segment history in one persisted JSON text and puts the current segments on
 * analytics events. Reads go through GetSegmentData, which holds the parsed form in run state;
 * GetPlayerSegment takes a group's last entry or its default. An update copies the histories,
 * appends to the copy and stores the whole record again, and the next read sees the changed text
 * and parses it. Init must run for the events to carry segments.
 */
#include "framework/telemetry/segmentation_helper.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/app_run.h"
#include "engine/core/json.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/debug/debug_options.h"
#include "framework/levels/level_helper.h"
#include "framework/logging/log.h"
#include "framework/time/date_time_utils.h"

namespace lark::inline framework {
namespace {

// Shaped as {"Segments": {"IAP": [{"Segment": 3, "Level": 12, "StartTime": 1000}]}}, with the
// newest entry last.
const PersistedItem<std::string> kSegmentData{"PlayerSegmentData"};
const PersistedItem<std::string> kPurchaseRecords{"iap_records", "[]"};

struct Group {
  SegmentGroup group;
  std::array<PlayerSegment, 2> segments;  // the default first; a segment is reported as its position
};

// Order matters twice: the groups' order is that of the fields in "segment_data", and a segment's
// place in its pair is the number reported.
constexpr Group kGroups[] = {
    {SegmentGroup::IAP, {PlayerSegment::NonPayer, PlayerSegment::Payer}},
    {SegmentGroup::WinStreak, {PlayerSegment::BeforeWinStreak, PlayerSegment::WinStreak}},
};

using Histories = std::map<SegmentGroup, std::vector<SegmentData>>;

// Every event asks, so the record is parsed again only when its text has changed. Comparing the text, in place of
// trusting the memory, keeps a wiped user's segments from passing to the new one.
struct State {
  // The text that `histories` was parsed from; the two are replaced together.
  std::string text;
  Histories histories;
};

void WarnOfDamage(std::string_view what) { Log::Warn("JSON parse error: {}", what); }

// A missing or null field counts as 0 without a warning; a string or a fraction warns and also
// counts as 0.
int ReadNumber(const Json& entry, const char* name) {
  const auto value = entry.find(name);
  if (value == entry.end() || value->is_null()) return 0;
  if (value->is_number_integer()) return value->get<int>();
  WarnOfDamage(fmt::format("{} is not a number", name));
  return 0;
}

// Reads whatever is readable.
Histories Parse(const std::string& text) {
  Histories histories;
  if (text.empty()) return histories;
  // Exceptions are off, so broken text gives a value that is no object: it warns, fails the
  // contains check and leaves the histories empty.
  const Json record = Json::parse(text, nullptr, false);
  if (!record.is_object()) WarnOfDamage("the segments are not a JSON object");
  if (!record.contains("Segments")) return histories;
  for (const auto& [name, entries] : record.at("Segments").items()) {
    const auto group = ParseEnum<SegmentGroup>(name);
    if (!group || !entries.is_array()) {
      if (!entries.is_null()) WarnOfDamage(fmt::format("{} is not a group's history", name));
      continue;
    }
    for (const Json& entry : entries) {
      if (!entry.is_object()) continue;
      // A group gets its key only together with a first entry, so no history in the map is empty;
      // GetPlayerSegment relies on that when it calls back().
      histories[*group].push_back({static_cast<PlayerSegment>(ReadNumber(entry, "Segment")), ReadNumber(entry, "Level"),
                                   ReadNumber(entry, "StartTime")});
    }
  }
  return histories;
}

// The reference points into run state, and a call made after a store replaces what it refers to.
const Histories& GetSegmentData() {
  State& state = RunState<State>();
  if (std::string text = PersistenceManager::Get(kSegmentData); text != state.text) state = {text, Parse(text)};
  return state.histories;
}

std::string ParseSegmentationDataToString() {
  std::string text;
  for (const auto& [group, segments] : kGroups) {
    const auto* current = std::ranges::find(segments, SegmentationHelper::GetPlayerSegment(group).segment);
    // A payer who is not on a win streak yields "1,0,-1,". A segment outside its group's pair is
    // reported as -1.
    text += fmt::format("{},", current == segments.end() ? -1 : current - segments.begin());
  }
  return text + "-1,";
}

void AddToAnyEventParameters(const std::string& /*eventName*/, Parameters& parameters) {
  parameters.TryAdd("segment_data", ParseSegmentationDataToString());
}

void AddToAnyEventCustomParameters(Parameters& parameters) {
  for (const auto& [group, segments] : kGroups) {
    parameters.TryAdd("segment_" + EnumName(group), EnumName(SegmentationHelper::GetPlayerSegment(group).segment));
  }
}

void EnterIapSegment(PlayerSegment segment) {
  SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::IAP, segment, LevelHelper::GetLevelIndex(),
                                             DateTimeUtils::GetSecondsSinceEpochUTC());
}

}  // namespace

void SegmentationHelper::Init() {
  AnalyticsManager::GatherAnyEventParameters().Subscribe(&AddToAnyEventParameters);
  AnalyticsManager::GatherAnyEventCustomParameters().Subscribe(&AddToAnyEventCustomParameters);
  DebugOptions::Category("Segment")
      .Value("IAPSegment", &IAPSegment)
      .Value("WinStreakSegment", &WinStreakSegment)
      .Action("DebugSegmentationData", [] { Log::Info("{}", ParseSegmentationDataToString()); })
      .Action("BecomePayer", &BecomePayer)
      .Action("BecomeNonPayer", &BecomeNonPayer);
}

SegmentData SegmentationHelper::GetPlayerSegment(SegmentGroup group) {
  const Histories& histories = GetSegmentData();
  if (const auto history = histories.find(group); history != histories.end()) return history->second.back();
  const auto* known = std::ranges::find(kGroups, group, &Group::group);
  // Cohort and eCPM have no row in kGroups, so asking for them before they have a history fails
  // here.
  Require(known != std::end(kGroups), "The segment group {} has no default", EnumName(group));
  return {known->segments.front()};
}

void SegmentationHelper::UpdateSegmentGroupData(SegmentGroup group, PlayerSegment segment, int level, int time) {
  Histories histories = GetSegmentData();
  histories[group].push_back({segment, level, time});
  Json record;
  for (const auto& [key, history] : histories) {
    for (const SegmentData& entry : history) {
      record["Segments"][EnumName(key)].push_back(
          {{"Segment", static_cast<int>(entry.segment)}, {"Level", entry.level}, {"StartTime", entry.startTime}});
    }
  }
  PersistenceManager::Set(kSegmentData, record.dump());
}

void SegmentationHelper::BecomePayer() { EnterIapSegment(PlayerSegment::Payer); }

void SegmentationHelper::BecomeNonPayer() {
  PersistenceManager::Set(kPurchaseRecords, kPurchaseRecords.defaultValue);
  EnterIapSegment(PlayerSegment::NonPayer);
}

}  // namespace lark::inline framework
