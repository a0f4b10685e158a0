/*
 * Stores each event's banner offer as a prefixed parameter and later picks one by scanning the
 * parameters for that prefix.
 */
#include "features/level_won/success_screen_banner.h"

#include "engine/core/formats.h"

namespace lark::features {
namespace {

constexpr const char* kKeyPrefix = "banner_";
// A parameter holds one plain value, so an offer is the text "priority:template".
constexpr char kSeparator = ':';

}  // namespace

void OfferSuccessBanner(Parameters& parameters, const std::string& event, int priority,
                        const std::string& templateName) {
  parameters.Set(kKeyPrefix + event, std::to_string(priority) + kSeparator + templateName);
}

std::optional<std::string> ChooseSuccessBanner(const Parameters& parameters) {
  std::optional<std::string> chosen;
  int lowest = 0;
  for (const auto& [key, value] : parameters) {
    if (!key.starts_with(kKeyPrefix)) continue;
    const std::string offer = value.As<std::string>();
    // The split is at the first separator, so "2:a:b" gives priority 2 and the template "a:b".
    const std::size_t split = offer.find(kSeparator);
    const int priority = ParseInt(offer.substr(0, split)).value();
    // Without the test of `chosen`, the initial 0 in `lowest` would shut out a first offer of
    // priority 0 or more.
    if (chosen && priority >= lowest) continue;
    chosen = offer.substr(split + 1);
    lowest = priority;
  }
  return chosen;
}

}  // namespace lark::features
