/*
 * Holds two lists of warnings for the app's run and answers what applies at the moment of asking.
 * Registration sorts a warning into its list, and the queries run the stored checks anew, so no
 * result is cached. Fail warnings are handed out singly through the caller's index, while the quit
 * queries share one helper that collects the applying ones.
 */
#include "services/fail_warnings/fail_warning_helper.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "engine/scene/scene.h"
#include "framework/logging/log.h"

namespace lark::services {
namespace {

struct Warning {
  std::string type;
  std::function<bool()> check;
  std::string name;
  int priority = 0;
  std::string alone;
};

// Both by rising priority, and equal ones in the order they came.
struct State {
  std::vector<Warning> failWarnings, quitWarnings;
};

// Searching for the first higher priority puts a newcomer after its equals: into 1, 5, 5 a new 5
// goes last, and a 3 goes between the 1 and the first 5.
void Insert(std::vector<Warning>& list, Warning warning) {
  const auto at = std::ranges::upper_bound(list, warning.priority, {}, &Warning::priority);
  list.insert(at, std::move(warning));
}

// Highest priority first.
std::vector<const Warning*> QuitWarningsThatApply() {
  // Inserting at the front turns the rising list round, so among equals the latest registered
  // comes first. The pointers lead into the stored list, and a later registration may move its
  // elements, so use them at once.
  std::vector<const Warning*> found;
  for (const Warning& warning : RunState<State>().quitWarnings) {
    if (warning.check()) found.insert(found.begin(), &warning);
  }
  return found;
}

}  // namespace

void FailWarningHelper::AddFailWarningCheck(std::string type, std::function<bool()> check, std::string name,
                                            int priority) {
  Insert(RunState<State>().failWarnings, {std::move(type), std::move(check), std::move(name), priority});
}

void FailWarningHelper::AddQuitWarningCheck(std::string type, std::function<bool()> check, std::string name,
                                            int priority, std::string alone) {
  Insert(RunState<State>().quitWarnings,
         {std::move(type), std::move(check), std::move(name), priority, std::move(alone)});
}

std::optional<std::string> FailWarningHelper::FailWarningExists(int& index) {
  const std::vector<Warning>& warnings = RunState<State>().failWarnings;
  while (index < std::ssize(warnings)) {
    // The index moves on before the check, so the next call resumes after the warning returned
    // here.
    const Warning& warning = warnings.at(index++);
    if (!warning.check()) continue;
    if (std::string name = FailTemplateName(warning.type); Scene::HasTemplate(name)) return name;
    Log::Error("FailWarning prefab not found: FailWarning{}", warning.type);
  }
  return std::nullopt;
}

bool FailWarningHelper::ShouldShowQuitWarning() { return !QuitWarningsThatApply().empty(); }

std::vector<std::optional<std::string>> FailWarningHelper::GetQuitWarningPrefabs() {
  std::vector<std::optional<std::string>> templates;
  for (const Warning* warning : QuitWarningsThatApply()) {
    const std::string name = QuitTemplateName(warning->type);
    // A missing template keeps its slot as nullopt, so positions still match the applying
    // warnings.
    templates.push_back(Scene::HasTemplate(name) ? std::optional(name) : std::nullopt);
  }
  return templates;
}

std::string FailWarningHelper::GetQuitWarningString() {
  const std::vector<const Warning*> warnings = QuitWarningsThatApply();
  if (warnings.size() == 1 && !warnings.front()->alone.empty()) return warnings.front()->alone;

  std::string sentence = "You will lose your progress in ";
  for (const Warning* warning : warnings) {
    if (warning != warnings.front()) sentence += warning == &RunState<State>().quitWarnings.front() ? " and " : ", ";
    sentence += warning->name;
  }
  if (sentence.find("Multiplier Platform") != std::string::npos) sentence = "Your multiplier progress will be lost";
  return sentence + "!";
}

}  // namespace lark::services
