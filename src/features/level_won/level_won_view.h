// The looks of the level-won screen, and their clips. What happens when is the screen's business.
#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::inline engine {
class ClipPlayer;
}

namespace lark::features {

class ElementProgressManager;
class LeaderboardClimb;
class LeagueLeaderboardCargoGiftBox;
class LevelSuccessRewardsPlate;
class MultiplierPlatformStreakPump;
class MultiplierGageVisual;

class LevelWonView final : public Component {
 public:
  // With a leaderboard there is no room for the picture at the top.
  explicit LevelWonView(bool hasLeaderboard) : _hasLeaderboard(hasLeaderboard) {}

  // The title comes in with the fade and the rest after it. The buttons work from the start.
  void Open(int wonLevel, Action onOpened);
  // The card slams onto the plate; `onHit` runs as it does.
  void PlayMultiplierCard(float multiplier, Action onHit);
  // The card that an ad's extra coins fly out of.
  RectTransform& PlayCoinMultiplierCard();
  // Makes room for an event's banner, above the banner ad if one shows, and answers the strip for it.
  Node& MakeRoomForBanner(bool hasBanner);

  kit::CounterView* coinBar = nullptr;
  MultiplierGageVisual* gage = nullptr;
  LevelSuccessRewardsPlate* plate = nullptr;
  ElementProgressManager* elementProgress = nullptr;
  MultiplierPlatformStreakPump* streakPump = nullptr;
  kit::ButtonView* claimButton = nullptr;
  kit::ButtonView* coinMultiplierButton = nullptr;
  // Only with a leaderboard.
  LeaderboardClimb* climb = nullptr;
  LeagueLeaderboardCargoGiftBox* cargoGiftBox = nullptr;

 private:
  void OnAttached() override;
  void AddTitle(Node& column);
  void AddFinishPicture(Node& parent);
  void AddButtons(Node& column);
  void AddCards();
  void AddOpenClip(Node& column);

  bool _hasLeaderboard;
  RectTransform* _popupMaster = nullptr;
  RectTransform* _bannerStrip = nullptr;
  Node *_picture = nullptr, *_headline = nullptr;
  Text *_levelText = nullptr, *_cardText = nullptr;
  RectTransform* _coinCard = nullptr;
  ClipPlayer* _clips = nullptr;
};

}  // namespace lark::features
