#pragma once

#include <map>
#include <memory>

namespace lark::inline engine::gl {

// The graphics card's copies of shared objects: made on first use, and dropped after their source is gone.
template <class Source, class Copy>
class Copies {
 public:
  Copy& Of(const std::shared_ptr<const Source>& source) {
    auto found = _copies.find(source);
    if (found == _copies.end()) found = _copies.emplace(source, Copy(*source)).first;
    return found->second;
  }

  void DropOrphans() {
    std::erase_if(_copies, [](const auto& entry) { return entry.first.expired(); });
  }

 private:
  std::map<std::weak_ptr<const Source>, Copy, std::owner_less<>> _copies;
};

}  // namespace lark::inline engine::gl
