#include "features/daily_quests/daily_quest_button.h"

#include "features/daily_quests/daily_quest_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

using Quests = DailyQuestHelper;

const PersistedItem<bool> kTutorialShown{"DailyQuestTutorialShown", false};

}  // namespace

void DailyQuestButton::Create(UiParent parent) {
  auto holder = std::make_shared<DailyQuestButton*>(nullptr);
  kit::ButtonView& button = kit::SideButton(parent, "DailyQuest", "icons/quest", kit::Tone::Purple, "Quests",
                                            [holder] { (*holder)->OpenDailyQuestScreen(); });
  kit::BadgeView& badge = kit::Badge(button.Face());
  // Its finger points up at the button from below, which suits either side of the menu.
  Image& hand =
      kit::PointingHand(button, {.anchor = Anchor::Bottom, .at = {40, -30}, .size = Vec2(170), .pivot = Vec2{0.5f, 1}});
  Node& lock = kit::LockMark(button);
  *holder = &button.GetNode().Add<DailyQuestButton>(button, badge, hand.GetNode(), lock);
}

void DailyQuestButton::OnCreate() {
  if (!Quests::IsEnable()) return GetNode().SetActive(false);
  // Until the quests open, a tap shows at which level they do.
  _lock.SetActive(!Quests::IsEntryLevelPassed());
  UpdateTutorialHand();
  OnNotificationChange();
  Quests::OnButtonNotificationChange().Subscribe(this, &DailyQuestButton::OnNotificationChange);
}

void DailyQuestButton::OpenDailyQuestScreen() {
  ScreenManager::ShowScreen(ScreenType::DailyQuestScreen, "", "menu_daily_quest");
  UpdateTutorialHand();
}

// At most once in an install: the flag is set as the hand appears.
void DailyQuestButton::UpdateTutorialHand() {
  const bool shows = LevelHelper::GetLevelIndex() == Quests::OpenLevel() && !PersistenceManager::Get(kTutorialShown);
  _tutorialHand.SetActive(shows);
  if (shows) PersistenceManager::Set(kTutorialShown, true);
}

void DailyQuestButton::OnNotificationChange() { _notification.SetText(Quests::IsNotificationAvailable() ? "!" : ""); }

}  // namespace lark::features
