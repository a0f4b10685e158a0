#pragma once

#include <algorithm>
#include <vector>

namespace lark::features {

// Sorts the pieces of a row that repeats the stages, with a separator before and after each label, into those that the
// player has reached and the rest.
class MultiplierPlatformStreakListPartitioner {
 public:
  template <class Label, class Separator>
  struct Partition {
    std::vector<Label> wonLabels, notWonLabels;
    std::vector<Separator> wonSeparators, notWonSeparators;
  };

  template <class Label, class Separator>
  static Partition<Label, Separator> PartitionByStreak(int currentStreak, int cycleLength,
                                                       const std::vector<Label>& labels,
                                                       const std::vector<Separator>& separators) {
    const int cycle = std::max(cycleLength, 1);
    const int streak = std::clamp(currentStreak, 0, cycle);
    Partition<Label, Separator> parts;
    for (int i = 0; i < std::ssize(labels); ++i) {
      (i % cycle < streak ? parts.wonLabels : parts.notWonLabels).push_back(labels[i]);
    }
    for (int i = 0; i < std::ssize(separators); ++i) {
      (i % cycle <= streak ? parts.wonSeparators : parts.notWonSeparators).push_back(separators[i]);
    }
    return parts;
  }
};

}  // namespace lark::features
