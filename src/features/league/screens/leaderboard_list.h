// The scrolling standings, for the leaderboard screen and the level-won screen. Every `index` is a ranking index; the
// list counts its own lines in between. A climb goes:
//
//   list.ShowClimb();
//   list.JumpTo(list.Board().prevUserIndex);
//   auto& plate = list.LiftOldRow(screen);        // stands for the player from here on
//   list.CollapseOldRow();
//   list.JumpTo(list.Board().newUserIndex, 2);    // meanwhile: plate.UpdateUI(list.Board().SettledCell(passing))
//   list.RenumberOvertaken();
//   list.OpenNewRow(0.5f);
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "features/league/leaderboard.h"

namespace lark::inline engine {
class RecyclingList;
}

namespace lark::features {

class LeagueLeaderboardItemArea;

class LeaderboardList : public UiComponent {
 public:
  explicit LeaderboardList(RecyclingList& scroller) : scroller(scroller) {}

  // Both reload from the top. In a climb the player cannot scroll, and the new row is closed and empty.
  void ShowStandings();
  void ShowClimb();
  const Leaderboard& Board() const { return _board; }

  // Brings the row to the middle, as far as the list's ends allow.
  void JumpTo(int index, float seconds = 0, Action onComplete = {});
  // Null while the row is out of sight.
  LeagueLeaderboardItemArea* AreaOf(int index) const;
  // The middle of the row, in sight or not. Near the ends of the list, a lifted plate has to move to meet its row.
  Vec3 WorldCenterOf(int index) const;

  // Empties the player's old row, and answers a plate in its place on screen, as a child of `parent`.
  LeagueLeaderboardItemArea& LiftOldRow(Node& parent);
  Tween CollapseOldRow(float seconds = 0.3f);
  // Linear until given an ease.
  Tween OpenNewRow(float seconds);
  // Moves the bots that the player has passed one rank down.
  void RenumberOvertaken();

  RecyclingList& scroller;

 private:
  void OnAttached() override;
  void Show(bool isClimb);
  float SizeOfRow(int listIndex) const;
  Node& ViewOfRow(int listIndex);

  Leaderboard _board;
  bool _isClimb = false;
  bool _isOldRowLifted = false;
};

// Suits paper. It needs a height, and a width of 900 or more.
LeaderboardList& AddLeaderboardList(UiParent parent, const Place& place);

}  // namespace lark::features
