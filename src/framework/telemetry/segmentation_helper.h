// The segments that the player has been in, group by group. The current ones ride on every analytics event.
#pragma once

namespace lark::inline framework {

enum class SegmentGroup { Cohort = 0, IAP = 1, WinStreak = 2, eCPM = 4 };
enum class PlayerSegment { NonPayer = 2, Payer = 3, BeforeWinStreak = 4, WinStreak = 5 };

struct SegmentData {
  PlayerSegment segment{};
  int level = 0;      // the main level index when the segment began
  int startTime = 0;  // Unix seconds
};

class SegmentationHelper {
 public:
  static void Init();  // start-up hook

  // The latest entry of IAP or WinStreak; without one, NonPayer or BeforeWinStreak since level 0.
  static SegmentData GetPlayerSegment(SegmentGroup group);
  // Appends to the group's history, also when the segment does not change.
  static void UpdateSegmentGroupData(SegmentGroup group, PlayerSegment segment, int level, int time);

  static PlayerSegment IAPSegment() { return GetPlayerSegment(SegmentGroup::IAP).segment; }
  static PlayerSegment WinStreakSegment() { return GetPlayerSegment(SegmentGroup::WinStreak).segment; }
  static void BecomePayer();
  // Also forgets the recorded purchases.
  static void BecomeNonPayer();
};

}  // namespace lark::inline framework
