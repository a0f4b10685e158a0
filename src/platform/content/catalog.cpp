/*
 * Reads a catalogue's JSON into bundles and matches addresses against them. Keys are checked while
 * parsing, because a bundle's key later becomes part of a file path in the cache.
 */
#include "platform/content/catalog.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/core/outside_json.h"

namespace lark::platform {

bool Bundle::Lists(std::string_view address) const {
  return std::ranges::any_of(addresses, [&](std::string_view listed) {
    return listed.ends_with('*') ? address.starts_with(listed.substr(0, listed.size() - 1)) : address == listed;
  });
}

Catalog Catalog::Parse(std::string_view text) {
  const Json json = ParseOutsideJson(text);
  Require(json.at("bundles").is_array(), "The catalogue has no list of bundles");
  Catalog catalog;
  for (const Json& entry : json.at("bundles")) {
    const Bundle& bundle = catalog.bundles.emplace_back(Bundle{entry.at("key"), entry.at("id"), entry.at("addresses")});
    Require(bundle.key.ends_with(".bundle") && IsPlainRelativePath(bundle.key), "Bad bundle key '{}'", bundle.key);
  }
  return catalog;
}

bool IsPlainRelativePath(std::string_view path) {
  // The length of 3 is given because a bare literal would end before its NUL.
  if (path.find_first_of(std::string_view("\\:\0", 3)) != path.npos) return false;
  while (true) {
    const std::string_view segment = path.substr(0, path.find('/'));
    if (segment.empty() || segment == "." || segment == "..") return false;
    // Without a further slash the segment is the whole rest, so the path is done; "a/" leaves an
    // empty rest and fails.
    if (segment.size() == path.size()) return true;
    path.remove_prefix(segment.size() + 1);
  }
}

}  // namespace lark::platform
