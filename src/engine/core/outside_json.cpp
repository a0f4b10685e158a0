#include "engine/core/outside_json.h"

#include "engine/core/error.h"

namespace lark::inline engine {
namespace {

constexpr int kMaxDepth = 32;

// Builds the document as it reads it, in one pass, and refuses deep nesting on the way. (The library's parser with a
// callback looks through a parent's members after each child, which makes a long list cost the square of its length.)
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;

 public:
  explicit DepthLimitedBuilder(Json& result) : Base(result, false) {}

  bool start_object(std::size_t length) { return Enter() && Base::start_object(length); }
  bool start_array(std::size_t length) { return Enter() && Base::start_array(length); }
  bool end_object() { return Leave() && Base::end_object(); }
  bool end_array() { return Leave() && Base::end_array(); }

 private:
  bool Enter() {
    Require(++_depth <= kMaxDepth, "The JSON is nested too deeply");
    return true;
  }
  bool Leave() {
    --_depth;
    return true;
  }

  int _depth = 0;
};

}  // namespace

Json ParseOutsideJson(std::string_view text) {
  Json json;
  DepthLimitedBuilder builder(json);
  const bool isParsed = Json::sax_parse(text, &builder);
  Require(isParsed && !builder.is_errored(), "The text is not valid JSON");
  return json;
}

}  // namespace lark::inline engine
