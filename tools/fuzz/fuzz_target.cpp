/*
 * Finds a fuzz target by name and supplies the general change to a JSON tree, which a target may
 * override. A change lists pointers to the root and everything below it, picks one and makes a
 * single edit there, going down into JSON held in a string.
 */
#include "tools/fuzz/fuzz_target.h"

#include <vector>

namespace lark::tools {
namespace {

const Json kAwkwardValues = Json::parse(R"([null, true, false, 0, 1, -1, 2, 101, 0.5, 1e308, 2147483647, -2147483648,
    9223372036854775807, "", " ", "..", "/", "a\u0000b", "{}", "<link=", "\u202e\ud83d\ude97", "-1", "9.9.9", [], {}])");

void ListValues(Json& json, std::vector<Json*>& values) {
  values.push_back(&json);
  if (!json.is_structured()) return;
  for (Json& child : json) ListValues(child, values);
}

}  // namespace

std::unique_ptr<FuzzTarget> FuzzTarget::Named(std::string_view name) {
  if (name == "level") return MakeLevelTarget();
  if (name == "request") return MakeRequestTarget();
  if (name == "answer") return MakeAnswerTarget();
  if (name == "start-up") return MakeStartUpTarget();
  Fail("There is no fuzz target \"{}\"; there are level, request, answer and start-up", name);
}

void FuzzTarget::Mutate(Json& json, Rng& rng) const {
  std::vector<Json*> values;
  ListValues(json, values);
  Json& value = *rng.Pick(values);
  // Snapshots and configuration values are JSON inside a string.
  Json inner = value.is_string() ? Json::parse(value.get<std::string>(), nullptr, false) : Json();
  if (inner.is_structured() && rng.Chance(0.8f)) {
    // Calls the base version by name, since an override may expect a whole input, as the level
    // target does with its "T".
    FuzzTarget::Mutate(inner, rng);
    value = inner.dump();
  } else if (value.is_structured() && !value.empty() && rng.Chance(0.8f)) {
    const auto child = std::next(value.begin(), rng.Range(0, static_cast<int>(value.size())));
    if (value.is_array() && rng.Chance(0.5f)) return value.push_back(Json(*child));
    value.erase(child);
  } else {
    // The new value is copied before it is assigned, because the one picked may lie inside the one
    // replaced.
    value = Json(rng.Chance(0.7f) ? rng.Pick(kAwkwardValues) : *rng.Pick(values));
  }
}

HeadAndBody SplitFirstLine(std::string_view input) {
  const std::string_view head = input.substr(0, input.find('\n'));
  // Without a line break the head is the whole input; the minimum then starts the body at the end,
  // so it is empty.
  return {std::string(head), std::string(input.substr(std::min(head.size() + 1, input.size())))};
}

}  // namespace lark::tools
