#include "engine/core/outside_json.h"

#include "engine/core/error.h"

namespace lark::inline engine {

Json ParseOutsideJson(std::string_view text) {
  constexpr int kMaxDepth = 32;
  const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
    Require(depth <= kMaxDepth, "The JSON is nested too deeply");
    return true;
  };
  Json json = Json::parse(text, limitDepth, false);
  Require(!json.is_discarded(), "The text is not valid JSON");
  return json;
}

}  // namespace lark::inline engine
