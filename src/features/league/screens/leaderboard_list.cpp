/*
 * Shows the ranking as a recycling list with a heading, zone borders and a row for each place, and
 * provides the moves of the player's climb. Show builds the board and reloads the scroller, which
 * asks SizeOfRow and ViewOfRow for its rows. In a climb the player's old and new places both have
 * a row: one is lifted out and collapsed, the other opened, and the bots between them are
 * renumbered. Places and list rows are counted differently, as headings and borders take rows too;
 * GetListIndex turns a place into its row.
 */
#include "features/league/screens/leaderboard_list.h"

#include "engine/ui/recycling_list.h"
#include "features/league/league_helper.h"
#include "features/league/screens/leaderboard_item_area.h"
#include "features/league/tournament_data_helper.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

using kit::Tone;

constexpr float kRowHeight = 150;
constexpr float kClimbRowHeight = 140;
constexpr float kTopHeight = 80;
constexpr float kLineHeight = 90;
constexpr Vec2 kPlateMargin{14, 7};
// Behind the rows of each zone, from demotion to promotion.
constexpr std::array<Color, 3> kZoneColors{Rgb(0xffd9cc), Rgb(0xf8ebcd), Rgb(0xdcf3c0)};

// A status of -1, 0 or 1 becomes index 0, 1 or 2; at throws for anything else.
Color ZoneColor(int changeStatus) { return kZoneColors.at(changeStatus + 1); }

// The order of the two children matters: ViewOfRow takes child 0 as the background to colour and
// child 1 as the plate.
void BuildRankingRow(Node& row) {
  AddImage(row, {}, Stretch());
  AddRect(row, "ItemArea", Stretch({kPlateMargin.x, kPlateMargin.y})).GetNode().Add<LeagueLeaderboardItemArea>();
}

void BuildHeading(Node& row) {
  AddImage(row, {}, Stretch());
  const TextStyle style = kit::Plain(38, kit::kSoftInk);
  AddText(row, "Rank", style, {Anchor::Left, {80, -4}, {140, 60}, kCenterPivot});
  AddText(row, "Prize", style, {Anchor::Right, {-316, -4}, {140, 60}, kCenterPivot});
  AddText(row, "Trophies", style, {Anchor::Right, {-134, -4}, {200, 60}, kCenterPivot});
}

// The border between a zone and the one below it.
void BuildLine(Node& row, int statusAbove) {
  const bool isPromotion = statusAbove > 0;
  const Tone tone = isPromotion ? Tone::Green : Tone::Red;
  // Status 1 blends promotion into the middle zone, and 0 blends the middle into demotion, so a
  // border fits the rows on both its sides.
  AddImage(row, {}, Stretch()).SetGradient(ZoneColor(statusAbove), ZoneColor(statusAbove - 1));
  kit::Rounded(row, {.anchor = Anchor::FillWidth, .size = {-2 * kPlateMargin.x, 8}}, kit::PaletteOf(tone).base);
  Node& pill = kit::Holder(kit::Pill(row, isPromotion ? "Promotion Zone" : "Demotion Zone", tone, {.size = {500, 66}}));
  for (const float side : {-1.0f, 1.0f}) {
    AddImage(pill, isPromotion ? "glyphs/up" : "glyphs/down", {.at = {side * 208, 0}, .size = Vec2(42)});
  }
}

}  // namespace

void LeaderboardList::OnAttached() {
  UiComponent::OnAttached();
  // The callbacks read _board at the time they are called, so a board with other rows needs a
  // ReloadData before the scroller knows of them.
  scroller.SetSource({.count = [this] { return static_cast<int>(_board.rows.size()); },
                      .size = [this](int index) { return SizeOfRow(index); },
                      .view = [this](int index) -> Node& { return ViewOfRow(index); }});
}

void LeaderboardList::ShowStandings() { Show(false); }

void LeaderboardList::ShowClimb() { Show(true); }

// Mode, flag and board are set before ReloadData, since SizeOfRow and ViewOfRow depend on all
// three. The spacer is cleared too, as a climb may have left padding in it.
void LeaderboardList::Show(bool isClimb) {
  _isClimb = isClimb;
  _isOldRowLifted = false;
  _board = Leaderboard(LeagueHelper::GetRankings(isClimb), TournamentDataHelper::GetEventData());
  scroller.touchScroll = !isClimb;
  scroller.SetSpacer({});
  scroller.ReloadData();
}

float LeaderboardList::SizeOfRow(int listIndex) const {
  const LeaderboardRowType type = _board.rows.at(listIndex).type;
  if (type != LeaderboardRowType::Ranking) return type == LeaderboardRowType::Top ? kTopHeight : kLineHeight;
  if (!_isClimb) return kRowHeight;
  // In a climb the new place starts with no height, until OpenNewRow makes room for it.
  return listIndex == _board.GetListIndex(_board.newUserIndex) ? 0 : kClimbRowHeight;
}

Node& LeaderboardList::ViewOfRow(int listIndex) {
  const auto& [type, cell] = _board.rows.at(listIndex);
  // Each border has a view name of its own, because its colours and label are fixed when it is
  // built and a reused view is not changed here.
  if (type == LeaderboardRowType::RankUp) return scroller.TakeView("[RankUp]", [](Node& row) { BuildLine(row, 1); });
  if (type == LeaderboardRowType::RankDown)
    return scroller.TakeView("[RankDown]", [](Node& row) { BuildLine(row, 0); });

  const bool isHeading = type == LeaderboardRowType::Top;
  Node& view = isHeading ? scroller.TakeView("[Top]", BuildHeading) : scroller.TakeView("[Cell]", BuildRankingRow);
  // The heading has no zone of its own and takes the colour of the first place, right below it.
  view.Child(0).Get<Image>().SetColor(ZoneColor(isHeading ? _board.SettledCell(0).changeStatus : cell.changeStatus));
  if (isHeading) return view;

  view.name = fmt::format("[Cell] {}", cell.order);
  Node& area = view.Child(1);
  const bool isOldRow = listIndex == _board.GetListIndex(_board.prevUserIndex);
  // Bots are shown in any case. The player's plate shows at the old place, until it is lifted; the
  // new place stays an empty gap for the moving plate. Set on every call, as the view may come
  // from another row.
  area.SetActive(!cell.data.isUser || (isOldRow && !_isOldRowLifted));
  area.Get<LeagueLeaderboardItemArea>().UpdateUIForPrepare(cell, _isClimb);
  return view;
}

// The two halves bring the middle of the row to the middle of the view.
void LeaderboardList::JumpTo(int index, float seconds, Action onComplete) {
  scroller.JumpTo(_board.GetListIndex(index),
                  {.viewportOffset = 0.5f, .rowOffset = 0.5f, .seconds = seconds, .onComplete = std::move(onComplete)});
}

// Null when the row has no view at the moment, so callers must check.
LeagueLeaderboardItemArea* LeaderboardList::AreaOf(int index) const {
  const Node* view = scroller.ViewOf(_board.GetListIndex(index));
  return view ? view->FindInChildren<LeagueLeaderboardItemArea>() : nullptr;
}

Vec3 LeaderboardList::WorldCenterOf(int index) const {
  const int row = _board.GetListIndex(index);
  const float top = scroller.PositionOf(row);
  // A row ends where the next one begins; the last has no next, so its own size is added.
  // Positions count downwards from the top of the list: scrolled by 300, a row from 500 to 640 has
  // its middle at 570, which is 270 below the top of the view.
  const float bottom = row + 1 < scroller.RowCount() ? scroller.PositionOf(row + 1) : top + SizeOfRow(row);
  const Vec2 topOfView = GetRect().LocalBounds().At({0.5f, 1});
  return GetNode().ToWorld({topOfView.x, topOfView.y + scroller.ScrollPosition() - (top + bottom) / 2, 0});
}

LeagueLeaderboardItemArea& LeaderboardList::LiftOldRow(Node& parent) {
  const int old = _board.prevUserIndex;
  // Without a view the old row is out of sight, so the list jumps there first and the lifted plate
  // starts from where the player can see it.
  if (!AreaOf(old)) JumpTo(old);
  // Keeps ViewOfRow from showing the plate again if the row is taken anew; the next line hides the
  // one already there.
  _isOldRowLifted = true;
  if (LeagueLeaderboardItemArea* area = AreaOf(old)) area->GetNode().SetActive(false);

  // The row less its margins, 140 - 14 = 126 high, so that the lifted plate matches the one it
  // replaces.
  const Vec2 size = Vec2(GetRect().Width(), kClimbRowHeight) - 2.0f * kPlateMargin;
  Node& node = AddRect(*this, "ItemArea", {.size = size}).GetNode();
  node.Get<RectTransform>().SetIgnoreLayout();
  node.SetPosition(WorldCenterOf(old)).SetParent(parent);
  auto& plate = node.Add<LeagueLeaderboardItemArea>();
  plate.UpdateUIForPrepare(_board.rows.at(_board.GetListIndex(old)).cell, true);
  return plate;
}

// The spacer takes up what the two rows give and take, so that the list's length never changes under the scroll.
Tween LeaderboardList::CollapseOldRow(float seconds) {
  // With the row down to 100, the spacer is 40, and the two still make 140.
  const auto pad = [this](float height, float) { scroller.SetSpacer({true, kClimbRowHeight - height}); };
  return scroller.TweenRowSize(_board.GetListIndex(_board.prevUserIndex), kClimbRowHeight, 0, seconds, pad)
      .Ease(Ease::InOutSine);
}

// Begins with a spacer of 140, just what CollapseOldRow ends with, and brings it back to 0. Run
// the other way round, the list's length would jump.
Tween LeaderboardList::OpenNewRow(float seconds) {
  const auto pad = [this](float height, float) { scroller.SetSpacer({true, kClimbRowHeight - height}); };
  return scroller.TweenRowSize(_board.GetListIndex(_board.newUserIndex), 0, kClimbRowHeight, seconds, pad);
}

void LeaderboardList::RenumberOvertaken() {
  // Covers the places strictly between the two: from 6 up to 3, these are 4 and 5. Without a climb
  // the loop does nothing.
  for (int index = _board.newUserIndex + 1; index < _board.prevUserIndex; ++index) {
    // Stored in the board first, so that a row out of view shows its new rank when it is next
    // taken.
    const CellData& cell = _board.rows.at(_board.GetListIndex(index)).cell = _board.SettledCell(index);
    if (LeagueLeaderboardItemArea* area = AreaOf(index)) area->UpdateUI(cell);
  }
}

LeaderboardList& AddLeaderboardList(UiParent parent, const Place& place) {
  RecyclingList& scroller = AddRecyclingList(parent, place);
  // Rows slide under a soft shadow at either end.
  const Color shadow = kit::kInk.WithAlpha(0.2f), clear = shadow.WithAlpha(0);
  // The shadows lie over the rows, so they let touches through to the scrolling and the reward
  // buttons.
  AddImage(scroller, {}, {.anchor = Anchor::TopEdge, .size = {0, 22}})
      .SetGradient(shadow, clear)
      .SetBlocksTouches(false);
  AddImage(scroller, {}, {.anchor = Anchor::BottomEdge, .size = {0, 22}})
      .SetGradient(clear, shadow)
      .SetBlocksTouches(false);
  return scroller.GetNode().Add<LeaderboardList>(scroller);
}

}  // namespace lark::features
