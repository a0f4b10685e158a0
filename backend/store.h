#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace lark::backend {

struct User {
  std::string id;
  bool blocked = false;
};

struct Snapshot {
  std::string items;
  int revision = 0;
};

// What players send in to be kept. Each kind has a size budget, and the oldest records make room for new ones.
enum class RecordKind { Event, Feedback, Log };

// The backend's state, in one SQLite file. Database failures throw.
class Store {
 public:
  // A damaged file is set aside, since the game cannot start without its backend and will send its progress again.
  // One that cannot be opened, as on a full disk, is tried again by each call; the game starts without those calls.
  // Without `durable` nothing waits for the disk, which suits a test's throw-away state.
  explicit Store(std::filesystem::path file, bool durable = true);
  Store(const Store&) = delete;
  ~Store();

  // What went wrong on opening, for the log; empty when nothing did.
  const std::string& Trouble() const { return _trouble; }

  std::optional<User> FindUser(std::string_view id);
  std::optional<User> FindUserOfDevice(std::string_view device);
  // Adds or updates the user. A device that is not empty belongs to this user from now on.
  void SaveUser(const User& user, std::string_view device = {});
  // Drops the snapshot and the records, and keeps the user.
  void EraseData(std::string_view id);
  // Drops the data, the user and the link to their device.
  void DeleteUser(std::string_view id);

  std::optional<Snapshot> FindSnapshot(std::string_view user);
  void SaveSnapshot(std::string_view user, const Snapshot& snapshot);

  void AddRecord(RecordKind kind, std::string_view user, std::string_view body);
  std::vector<std::string> Records(RecordKind kind, std::string_view user);  // oldest first
  static std::int64_t Budget(RecordKind kind);                               // in bytes

 private:
  sqlite3* Database();

  std::filesystem::path _file;
  bool _durable;
  sqlite3* _database = nullptr;
  std::string _trouble;
};

}  // namespace lark::backend
