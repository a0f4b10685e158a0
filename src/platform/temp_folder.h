/*
 * Creates a uniquely named directory on construction and deletes it, with its contents, on
 * destruction.
 */
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace lark::platform {

// A new, empty folder that goes with the object.
class TempFolder {
 public:
  TempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "gridlark-XXXXXX";
    // mkdtemp fills in the X's in place, so _path can be set only afterwards.
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    _path = name;
  }
  TempFolder(const TempFolder&) = delete;
  ~TempFolder() {
    // The error_code form does not throw filesystem errors out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace lark::platform
