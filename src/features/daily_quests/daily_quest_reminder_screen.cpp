/*
 * Shows one of today's quests in a popup, and runs the marker button that opens it.
 * AddDailyQuestMarker puts a DailyQuestTracker on the button; the tracker shows or hides it on the
 * helper's progress and new-day events, and a tap passes the quest's kind to the screen. Prepare
 * then looks up the quest and its progress afresh.
 */
#include "features/daily_quests/daily_quest_reminder_screen.h"

#include <fmt/format.h>

#include "features/daily_quests/daily_quest_helper.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "framework/time/timer_helper.h"
#include "kit/kit.h"

namespace lark::features {

using Quests = DailyQuestHelper;

void DailyQuestReminderScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Daily Quest", Closer("close"), {.tone = kit::Tone::Purple, .closesOnDimmer = true});
  kit::Hero(popup.body, "icons/quest");
  _item = AddDailyQuestRow(popup.body, {.size = {kit::kBodyWidth, 226}}, kit::kBodyWidth - 72);
  _timeLeftText = &kit::TimerPill(popup.body, "", {.size = {560, 96}});
  kit::Caption(popup.body, "Finish it before the day ends to collect its stars.");
  // Registered after _timeLeftText is set, because the callback writes through it.
  TimerHelper::RegisterToTimer(this, [this] { UpdateTimeLeft(); });
}

void DailyQuestReminderScreen::Prepare(const BaseScreenParameters& parameters) {
  const DailyQuestId id = parameters.As<DailyQuestReminderScreenParameters>().id;
  // If today's list has no quest of that kind, the row is left as it was.
  if (const auto found = Quests::FindQuest(id)) _item.Show(found->second, Quests::GetDailyQuestProgression(id));
  UpdateTimeLeft();
}

void DailyQuestReminderScreen::UpdateTimeLeft() {
  _timeLeftText->SetText(fmt::format("Ends in {}", DateTimeUtils::GetUntilEndOfDayString()));
}

void DailyQuestTracker::OnCreate() {
  Quests::OnProgress().Subscribe(this, &DailyQuestTracker::OnProgress);
  // A new day can change the list, the progress and the claims at once, so this event is not
  // filtered by kind.
  Quests::OnQuestChange().Subscribe(this, [this] { UpdateActivity(); });
  UpdateActivity();
}

bool DailyQuestTracker::GetCondition() const { return Quests::ShouldShowReminderForQuest(questId); }

void DailyQuestTracker::UpdateActivity() {
  const bool isVisible = GetCondition() && Quests::IsEnable();
  GetNode().SetActive(isVisible);
  for (const Ref<Node>& object : additionalObjects) {
    if (object) object->SetActive(isVisible);
  }
}

void DailyQuestTracker::OnProgress(DailyQuestId progressId) {
  if (progressId == questId) UpdateActivity();
}

void DailyQuestTracker::OnClick() {
  // The marker changes only on events, so it can be out of date, for example when midnight passed
  // and nothing has read the record since. Asking again rolls the day over, and a marker that no
  // longer applies hides instead of opening the screen.
  if (!GetCondition()) return UpdateActivity();
  ScreenManager::ShowScreen(ScreenType::DailyQuestReminderScreen, DailyQuestReminderScreenParameters(questId));
}

DailyQuestTracker& AddDailyQuestMarker(UiParent parent, DailyQuestId questId, const std::string& name,
                                       const Place& place) {
  // The tracker lives on the button's own node, so it is there for every tap.
  auto tracker = std::make_shared<DailyQuestTracker*>(nullptr);
  // The button needs its callback before the tracker exists, so the callback captures a shared
  // pointer that is filled in below.
  kit::ButtonView& marker = kit::RoundButton(
      parent, "Quest" + name, "icons/quest", kit::Tone::Purple, [tracker] { (*tracker)->OnClick(); }, place);
  kit::Pulse(marker.Face(), 0.06f, 1.4f);
  *tracker = &marker.GetNode().Add<DailyQuestTracker>(questId);
  return **tracker;
}

}  // namespace lark::features
