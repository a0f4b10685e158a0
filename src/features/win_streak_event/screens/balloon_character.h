// A balloon of the win-streak crowd, carrying the player's avatar or a rival's. It bobs while idle, rises a step when
// its owner wins, and pops and falls when its owner drops out; a fallen balloon removes itself.
#pragma once

#include <optional>

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "features/win_streak_event/win_streak_event_data.h"
#include "kit/views.h"

namespace lark::services {
class AvatarView;
}

namespace lark::features {

class WinStreakEventCharacter final : public UiComponent {
 public:
  static constexpr Vec2 kSize{180, 252};  // hangs by the end of its string
  static constexpr float kRise = 300;     // one step
  static constexpr float kFall = 1000;

  WinStreakEventCharacter(Image& balloon, Node& body, Image& puff, services::AvatarView& avatar)
      : _balloon(balloon), _body(body), _puff(puff), _avatar(avatar) {}

  // The player's balloon when `bot` is none.
  void Prepare(bool isUser, const std::optional<BotInfo>& bot);
  void PlayIdleAnimation();
  void PlayWinAnimation();
  void PlayLoseAnimation();
  void PlayLoseAnimationForPlayerFail();

  const std::optional<BotInfo>& GetBotInfo() const { return _bot; }

 private:
  void Pop();
  void Fall(float seconds);

  Image& _balloon;
  Node& _body;  // bobs, apart from the rises and falls of the whole
  Image& _puff;
  services::AvatarView& _avatar;
  std::optional<BotInfo> _bot;
  Tween _idle;
};

WinStreakEventCharacter& BalloonCharacter(UiParent parent, const Place& place = {});

}  // namespace lark::features
