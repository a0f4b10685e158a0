// Texts by address, out of the bundles of the catalogues in force (see catalog.h).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/task.h"
#include "platform/content/catalog.h"

namespace lark::platform {

class ContentSystem {
 public:
  // Where a bundle is to be found, in place of its internal id.
  using AddressTransform = std::function<std::string(const Bundle&)>;

  // Catalogues are asked in the order they were added. One of the same name is replaced.
  void AddCatalog(const std::string& name, Catalog catalog) { _catalogs.Set(name, std::move(catalog)); }
  void RemoveCatalog(const std::string& name) { _catalogs.Remove(name); }
  void SetAddressTransform(AddressTransform transform) { _transform = std::move(transform); }

  // The bundles that are not packed, each key once.
  std::vector<Bundle> RemoteBundles() const;
  // Makes these bundles loadable, downloading together those that `cacheFolder` lacks or holds damaged. Throws the
  // first failure; the bundles that did arrive are kept. A cache that cannot be written costs only the cache.
  Task Download(std::vector<Bundle> bundles, std::filesystem::path cacheFolder);

  std::optional<std::string> LoadText(std::string_view address) const;

 private:
  using Texts = std::map<std::string, std::string, std::less<>>;

  std::string Locate(const Bundle& bundle) const;
  bool TryOpen(const Bundle& bundle, std::string_view bytes);

  OrderedMap<std::string, Catalog> _catalogs;
  AddressTransform _transform;
  std::map<std::string, Texts> _opened;  // by bundle key
};

// Writes a copy that the game can do without, below `root`: whatever stands in the way there is removed first. When
// that does not help (a read-only or full disk) it warns and answers false.
bool KeepCopy(const std::filesystem::path& root, const std::filesystem::path& file, std::string_view bytes);

// Throws when the bytes are not gzip, or hold more than `maxBytes`.
std::string Gunzip(std::string_view bytes, std::size_t maxBytes);

}  // namespace lark::platform
