// What the player stands to lose by giving a level up. Features register their warnings from their start-up hooks; the
// end-game offer shows the fail warnings one at a time, and the quit screen shows all quit warnings together. The looks
// of a warning are two templates (Scene::DefineTemplate) named after its type; warning_views.h makes the usual pair.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lark::services {

class FailWarningHelper {
 public:
  static std::string FailTemplateName(const std::string& type) { return "FailWarningPrefabs/FailWarning" + type; }
  static std::string QuitTemplateName(const std::string& type) {
    return "QuitFailWarningPrefabs/QuitFailWarning" + type;
  }

  // `check` says whether the warning applies now, and `name` is what the quit sentence calls it.
  static void AddFailWarningCheck(std::string type, std::function<bool()> check, std::string name, int priority);
  // `alone` is what the quit warning says when it is the only one that applies; without it, it names what is lost.
  static void AddQuitWarningCheck(std::string type, std::function<bool()> check, std::string name, int priority,
                                  std::string alone = {});

  // The template of the next fail warning that applies, lowest priority first. Start `index` at 0 and keep it between
  // calls. A warning without a template is logged and passed over.
  static std::optional<std::string> FailWarningExists(int& index);

  static bool ShouldShowQuitWarning();
  // The templates of the quit warnings that apply, highest priority first; none for one that has no template.
  static std::vector<std::optional<std::string>> GetQuitWarningPrefabs();
  static std::string GetQuitWarningString();
};

}  // namespace lark::services
