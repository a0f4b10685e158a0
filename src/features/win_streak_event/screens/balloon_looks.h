// How each stage of the win-streak balloons looks: its title, tone, sky and the player's balloon.
#pragma once

#include "engine/render/sprite.h"
#include "features/win_streak_event/win_streak_event_data.h"
#include "kit/theme.h"

namespace lark::features {

struct BalloonStageLook {
  const char* title;
  kit::Tone tone;
  Sprite sky;
  Sprite celestial;  // the sun or the moon
  Sprite playerBalloon;
  Color cloudTint;
  Sprite stars;  // none by day
};

const BalloonStageLook& BalloonLookOf(EventStage stage);

inline constexpr const char* kBotBalloon = "win_streak/balloon_bot";
inline constexpr const char* kCloud = "win_streak/cloud";

}  // namespace lark::features
