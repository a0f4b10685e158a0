// A catalogue says which bundle holds the text of which address:
//
//   {"bundles": [{"key": "season2.bundle", "id": "https://host/season2.bundle", "addresses": ["MainLevels2/*"]},
//                {"key": "levels.bundle", "id": "levels.bundle", "addresses": ["MainLevels99/*"]}]}
//
// An address that ends in "*" stands for all that begin alike. A bundle whose id starts with "http" is downloaded, and
// is one JSON object from address to text. Any other bundle "x.bundle" is the packed asset folder "x".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lark::platform {

struct Bundle {
  std::string key;  // its name on the content host and in the cache
  std::string internalId;
  std::vector<std::string> addresses;

  bool Lists(std::string_view address) const;
};

struct Catalog {
  std::vector<Bundle> bundles;

  // Throws when the text is malformed or a key is not a plain relative path.
  static Catalog Parse(std::string_view text);
};

// Whether a name from outside stays below the folder or address that it is appended to.
bool IsPlainRelativePath(std::string_view path);

}  // namespace lark::platform
