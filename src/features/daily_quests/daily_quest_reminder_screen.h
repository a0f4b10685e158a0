// The reminders of open quests: a marker beside a control that advances one, and the small screen that it opens.
#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"
#include "features/daily_quests/daily_quest_data.h"
#include "features/daily_quests/daily_quest_screen.h"
#include "framework/screens/base_screen.h"

namespace lark::features {

struct DailyQuestReminderScreenParameters : BaseScreenParameters {
  explicit DailyQuestReminderScreenParameters(DailyQuestId id) : id(id) {}
  DailyQuestId id;
};

// Shows today's quest of one kind and the time left for it. Its type is ScreenType::DailyQuestReminderScreen.
class DailyQuestReminderScreen final : public BaseScreen {
 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void UpdateTimeLeft();

  DailyQuestRowLooks _item;
  Text* _timeLeftText = nullptr;
};

// Shows its node, and `additionalObjects`, while the quest of its kind is open and the quests are switched on. A tap
// on it opens the reminder.
class DailyQuestTracker : public Component {
 public:
  explicit DailyQuestTracker(DailyQuestId questId, std::vector<Ref<Node>> additionalObjects = {})
      : questId(questId), additionalObjects(std::move(additionalObjects)) {}

  void UpdateActivity();
  void OnClick();

  const DailyQuestId questId;
  std::vector<Ref<Node>> additionalObjects;

 protected:
  void OnCreate() override;
  virtual bool GetCondition() const;

 private:
  void OnProgress(DailyQuestId progressId);
};

// A round quest marker at a corner of `parent`, named "Quest" followed by the name given.
DailyQuestTracker& AddDailyQuestMarker(UiParent parent, DailyQuestId questId, const std::string& name,
                                       const Place& place);

}  // namespace lark::features
