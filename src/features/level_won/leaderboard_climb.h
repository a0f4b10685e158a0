// The tournament's standings on the level-won screen: the player's plate lifts out of its old row, passes the bots that
// the win has overtaken while the trophies fly into it, and drops into its new row.
#pragma once

#include <optional>

#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "framework/rewards/curved_collect.h"
#include "kit/views.h"

namespace lark::features {

class LeaderboardList;
class LeagueLeaderboardItemArea;

class LeaderboardClimb final : public UiComponent {
 public:
  static LeaderboardClimb& Create(UiParent parent);

  // Shows the standings from before the win, at the player's row.
  void Prepare();
  void Play(float delay, RectTransform& trophySource);
  // Stops where it stands, and lands the trophies that are on their way.
  void Stop();

  Event<> onTrophiesLeave;
  Event<> onTrophiesLanded;

 private:
  void OnAttached() override;
  void AddRise();
  void FlyTrophies();

  Text* _title = nullptr;
  Image* _badge = nullptr;
  LeaderboardList* _list = nullptr;
  Ref<LeagueLeaderboardItemArea> _plate;
  Ref<RectTransform> _trophySource;
  float _rise = 0;  // From the old row, 0, to the new, 1.
  Tween _sequence;
  std::optional<CurvedCollectData> _trophies;
};

}  // namespace lark::features
