/*
 * Registers checks on the static FailWarningHelper and reads back its answers: the warnings one by
 * one through a cursor, and the sentence shown on quitting. Warnings run from the lowest priority
 * number up, while the quit sentence starts with the highest.
 */
#include "services/fail_warnings/fail_warning_helper.h"

#include <set>

#include "services/fail_warnings/warning_views.h"
#include "support/framework_test.h"

namespace lark::services {
namespace {

using Warnings = FailWarningHelper;
using FailWarningTest = test::FrameworkTest;

TEST_F(FailWarningTest, WalksThoseThatApplyByPriorityAndPassesOverOneWithoutLooks) {
  int index = 0;
  EXPECT_FALSE(Warnings::FailWarningExists(index));
  DefinePlainWarningViews();
  Warnings::AddFailWarningCheck("WinStreakEvent", [] { return true; }, "", 7);
  Warnings::AddFailWarningCheck("Faceless", [] { return true; }, "", 7);
  Warnings::AddFailWarningCheck("Hyperstrike", [] { return true; }, "", 7);
  Warnings::AddFailWarningCheck("HyperCharge", [] { return false; }, "", 1);

  // The index is left one past the match. HyperCharge, priority 1, sits at 0 and declines, so
  // WinStreakEvent at 1 leaves 2. Next, Faceless at 2 has no view and logs an error, and
  // Hyperstrike at 3 leaves 4.
  EXPECT_EQ(Warnings::FailWarningExists(index), "FailWarningPrefabs/FailWarningWinStreakEvent");
  EXPECT_EQ(index, 2);
  EXPECT_EQ(Warnings::FailWarningExists(index), "FailWarningPrefabs/FailWarningHyperstrike");
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_FALSE(Warnings::FailWarningExists(index));
  EXPECT_EQ(index, 4);
}

TEST_F(FailWarningTest, TheQuitSentenceNamesWhatIsAtStakeHighestPriorityFirst) {
  std::set<std::string> atStake;
  int priority = 0;
  for (const std::string name : {"one life", "Streak", "Hyper Strike", "Multiplier Platform"}) {
    // The set is captured by reference, so assigning it below changes what the registered checks
    // answer.
    Warnings::AddQuitWarningCheck(name, [&atStake, name] { return atStake.contains(name); }, name, priority++);
  }
  EXPECT_FALSE(Warnings::ShouldShowQuitWarning());

  // Names are joined by commas, "one life" by "and"; Multiplier Platform replaces the whole
  // sentence.
  const std::pair<std::set<std::string>, const char*> cases[] = {
      {{"Streak"}, "You will lose your progress in Streak!"},
      {{"Streak", "Hyper Strike"}, "You will lose your progress in Hyper Strike, Streak!"},
      {{"one life", "Streak", "Hyper Strike"}, "You will lose your progress in Hyper Strike, Streak and one life!"},
      {{"one life", "Multiplier Platform"}, "Your multiplier progress will be lost!"},
  };
  for (const auto& [names, sentence] : cases) {
    atStake = names;
    EXPECT_EQ(Warnings::GetQuitWarningString(), sentence);
  }
}

}  // namespace
}  // namespace lark::services
