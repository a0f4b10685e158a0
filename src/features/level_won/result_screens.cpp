/*
 * Builds two plain popups whose buttons just raise an event on the game hub; they keep no state
 * and leave what follows to the listeners.
 */
#include "features/level_won/result_screens.h"

#include "framework/config/config_keys.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/level_helper.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

Action Raising(GameEventType type) {
  return [type] { GameEventHubHelper::TriggerEvent(type); };
}

}  // namespace

void FailScreen::Build(Node& root) {
  Node& body = kit::Popup(root, "Level Failed", {}, {.tone = kit::Tone::Red}).body;
  kit::Hero(body, "icons/heart_broken");
  kit::Button(body, "Retry", kit::Tone::Green, Raising(GameEventType::LevelRetry));
  // The button is built either way but shown only past the configured attempt: with a setting of
  // 3, it first appears on attempt 4.
  const bool maySkip = LevelHelper::GetLevelAttemptNumber() > ConfigSystem::GetInt(ConfigKeys::NoEgoSkipStartAttempt);
  kit::Button(body, "Skip", kit::Tone::Blue, Raising(GameEventType::LevelSkip)).GetNode().SetActive(maySkip);
}

void SuccessScreen::Build(Node& root) {
  Node& body = kit::Popup(root, "Completed!").body;
  kit::Hero(body, "icons/star");
  kit::Button(body, "Claim", kit::Tone::Green, Raising(GameEventType::LevelSuccessFlowComplete));
}

}  // namespace lark::features
