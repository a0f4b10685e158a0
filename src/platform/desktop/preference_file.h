#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;

namespace lark::platform {

using PreferenceValues = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

// The SQLite database behind the preferences. Every failure throws.
class PreferenceFile {
 public:
  // The file is no sound preference store, as opposed to out of reach for now.
  struct Damaged : std::runtime_error {
    using runtime_error::runtime_error;
  };

  // Creates a missing file. Of an existing one it changes nothing unless it is sound.
  // Without `durable` nothing waits for the disk: that still survives a kill, but not a power cut.
  PreferenceFile(const std::filesystem::path& path, bool durable);
  ~PreferenceFile();
  PreferenceFile(PreferenceFile&&) noexcept;
  PreferenceFile& operator=(PreferenceFile&&) noexcept;

  // For a disk that takes no writes. It takes no lock, so nobody else may have the file open.
  static PreferenceValues ReadWithoutWriting(const std::filesystem::path& path);

  PreferenceValues ReadAll();
  // Stores these keys of `values`, and deletes those that it lacks: all of them or none.
  void Write(const PreferenceValues& values, const std::set<std::string>& keys);
  void SyncToDisk();
  // The whole store as the bytes of a database file.
  std::string Serialize();

 private:
  struct Writing;
  struct Closer {
    void operator()(sqlite3* database) const;
  };

  std::unique_ptr<sqlite3, Closer> _database;
  std::unique_ptr<Writing> _writing;  // goes before the database closes
};

}  // namespace lark::platform
