// How close the player is to the next new road element. The stretch runs from the level at which the last element
// unlocked to the level at which the next one does, counted in real level indices. An element whose level has been
// reached is marked as done for good, so that the loop levels do not announce it again.
#pragma once

#include <optional>
#include <vector>

#include "framework/levels/level_order.h"

namespace lark::features {

struct ElementStretch {
  Element element;
  int place = 0;   // The levels of it that are won,
  int length = 0;  // out of these.
};

class ElementProgressHelper {
 public:
  struct Nearest {
    std::optional<ElementOpenLevel> lower;  // The latest unlock below the level.
    std::optional<ElementOpenLevel> upper;  // The first at or after it.
  };

  // Start-up hook.
  static void Init();

  // For the level to be played next; none when no bar is to show.
  static std::optional<ElementStretch> CurrentStretch();
  static bool IsElementProgressionActive() { return CurrentStretch().has_value(); }
  // Marks every element whose level has been reached.
  static void CheckElementsProgress();

  static Nearest FindNearest(std::vector<ElementOpenLevel> table, int level);
  static bool IsElementShowable(Element element);
  // The level from which the bar may show in the current level folder; none when it never does there.
  static std::optional<int> GetActiveFolderOpenLevel();
  static bool GetElementProgressCompleted(Element element);
  static void SetElementProgressCompleted(Element element, bool isCompleted);
};

}  // namespace lark::features
