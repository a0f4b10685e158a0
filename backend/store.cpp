/*
 * Keeps users, device links, inventory snapshots and records in one SQLite file. Each Store method
 * that reads or writes gets its connection from Database, which opens the file on first use, tries
 * again after a failure and sets a damaged file aside. Query binds and steps one statement, and
 * its errors leave as exceptions. Writes of several steps run through Atomically, which may be
 * nested. Nothing here takes a lock, so callers must take turns.
 */
#include "backend/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <stdexcept>

#include "backend/handles.h"

namespace lark::backend {
namespace {

constexpr std::int64_t kMegabyte = 1 << 20;
constexpr int kBusyMilliseconds = 2000;

// `start` is the number of bytes of the record's kind that came before it, so one comparison finds what is over budget.
// The page cache is small, since the backend runs inside the game, whose memory should not grow with the records.
constexpr const char* kSchema = R"(
  PRAGMA journal_mode = WAL;
  PRAGMA secure_delete = ON;
  PRAGMA cache_size = -256;
  BEGIN;
  CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, blocked INTEGER NOT NULL) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, user TEXT NOT NULL) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS snapshots (user TEXT PRIMARY KEY, items TEXT NOT NULL, revision INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS records (kind INTEGER, start INTEGER, size INTEGER, user TEXT, body TEXT,
                                      PRIMARY KEY (kind, start));
  COMMIT;
)";

[[noreturn]] void Fail(sqlite3* database) {
  throw std::runtime_error(std::string("Backend database: ") + sqlite3_errmsg(database));
}

// One statement with its values bound. The values must outlive it.
class Query {
 public:
  Query(sqlite3* database, const char* sql, const auto&... values) : _database(database) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) Fail(database);
    // Owned before binding starts, so that a failed bind still finalizes the statement. Values are
    // bound left to right, matching the question marks in order.
    _statement.reset(statement);
    (Bind(values), ...);
  }

  bool Next() {
    const int result = sqlite3_step(_statement.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) Fail(_database);
    return result == SQLITE_ROW;
  }

  std::int64_t Number(int column) const { return sqlite3_column_int64(_statement.get(), column); }

  std::string Text(int column) const {
    // The length comes from SQLite, so zero bytes within the value are kept. An empty value may
    // give a null pointer, which makes an empty range.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(_statement.get(), column));
    return {bytes, bytes + sqlite3_column_bytes(_statement.get(), column)};
  }

 private:
  void Bind(std::int64_t value) { Check(sqlite3_bind_int64(_statement.get(), ++_bound, value)); }
  void Bind(RecordKind kind) { Bind(static_cast<std::int64_t>(kind)); }
  void Bind(std::string_view text) {
    // A null pointer would be bound as NULL, which equals nothing in a WHERE and breaks the NOT
    // NULL columns.
    const char* bytes = text.empty() ? "" : text.data();
    Check(sqlite3_bind_text64(_statement.get(), ++_bound, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8));
  }
  void Check(int result) const {
    if (result != SQLITE_OK) Fail(_database);
  }

  sqlite3* _database;
  Handle<sqlite3_stmt, sqlite3_finalize> _statement;
  int _bound = 0;
};

void Run(sqlite3* database, const char* sql, const auto&... values) { Query(database, sql, values...).Next(); }

// All of `work` is stored, or none of it.
void Atomically(sqlite3* database, auto work) {
  // A savepoint, unlike BEGIN, can be opened inside another: DeleteUser calls EraseData within its
  // own. Both can have one name, as SQLite takes the newest.
  Run(database, "SAVEPOINT work");
  try {
    work();
    Run(database, "RELEASE work");
  } catch (...) {
    // Rolling back leaves the savepoint open, so it is released as well. The plain call ignores
    // its own errors, so the first exception is the one that reaches the caller.
    sqlite3_exec(database, "ROLLBACK TO work; RELEASE work", nullptr, nullptr, nullptr);
    throw;
  }
}

std::optional<User> ReadUser(Query query) {
  if (!query.Next()) return std::nullopt;
  return User{query.Text(0), query.Number(1) != 0};
}

// The players' state is readable by this user alone, whatever the folder allows. SQLite gives its journals the mode
// of the database.
void MakePrivate(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) {
    // Made with its narrow mode before SQLite opens it, so that there is no moment when others
    // could read it. A failure here is left for the opening to report.
    const int created = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (created >= 0) ::close(created);
  }
  std::error_code ignored;
  if (std::filesystem::is_regular_file(file, ignored)) {
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 ignored);
  }
}

// Null when the file is not a sound database.
sqlite3* Open(const std::filesystem::path& file, bool durable) {
  MakePrivate(file);
  // SQLite would take a file that ends within a page, unless a write-ahead log explains it.
  constexpr std::uintmax_t kSmallestPage = 512;
  const bool hasLog = std::filesystem::exists(file.string() + "-wal");
  // A file of 8292 bytes leaves 100 over whole 512-byte units and counts as damaged; the empty
  // file that MakePrivate makes leaves 0 and passes.
  if (exists(file) && !hasLog && file_size(file) % kSmallestPage != 0) return nullptr;
  sqlite3* opened = nullptr;
  int result = sqlite3_open(file.c_str(), &opened);
  Handle<sqlite3, sqlite3_close> database(opened);
  sqlite3_busy_timeout(opened, kBusyMilliseconds);
  for (const char* sql : {durable ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = OFF", kSchema}) {
    if (result == SQLITE_OK) result = sqlite3_exec(opened, sql, nullptr, nullptr, nullptr);
  }
  // Only these two results count as damage here and let the file be set aside. Others, such as a
  // full disk or a locked database, throw, so that a good file stays where it is.
  if (result == SQLITE_NOTADB || result == SQLITE_CORRUPT) return nullptr;
  if (result != SQLITE_OK) Fail(opened);
  // Damage further in would otherwise fail the same requests for ever.
  const auto isFault = [](void*, int, char** row, char**) -> int { return std::string_view(row[0]) != "ok"; };
  // The check gives one row, `ok` or the first fault. On a fault the callback returns 1, which
  // ends sqlite3_exec with SQLITE_ABORT.
  result = sqlite3_exec(opened, "PRAGMA quick_check(1)", isFault, nullptr, nullptr);
  return result == SQLITE_ABORT || result == SQLITE_CORRUPT ? nullptr : database.release();
}

}  // namespace

Store::Store(std::filesystem::path file, bool durable) : _file(std::move(file)), _durable(durable) {
  try {
    Database();
  } catch (const std::exception& error) {
    // Swallowed so that construction succeeds; the connection stays null, and the next call of
    // Database tries again.
    _trouble = "Cannot open " + _file.string() + ", will retry: " + error.what();
  }
}

Store::~Store() { sqlite3_close(_database); }

sqlite3* Store::Database() {
  if (!_database) _database = Open(_file, _durable);
  if (_database) return _database;
  // Open has closed its connection by now. An earlier `.damaged` file is replaced.
  std::filesystem::rename(_file, _file.string() + ".damaged");
  _trouble = _file.string() + " was damaged and is set aside";
  _database = Open(_file, _durable);
  if (!_database) throw std::runtime_error("Cannot make a new " + _file.string());
  return _database;
}

std::optional<User> Store::FindUser(std::string_view id) {
  return ReadUser(Query(Database(), "SELECT id, blocked FROM users WHERE id = ?", id));
}

std::optional<User> Store::FindUserOfDevice(std::string_view device) {
  return ReadUser(
      Query(Database(), "SELECT u.id, u.blocked FROM users u JOIN devices d ON d.user = u.id WHERE d.id = ?", device));
}

void Store::SaveUser(const User& user, std::string_view device) {
  Atomically(Database(), [&] {
    Run(Database(), "INSERT OR REPLACE INTO users (id, blocked) VALUES (?, ?)", user.id, user.blocked);
    // The device is the key, so saving it again moves it to this user. An empty one leaves the
    // links as they are.
    if (!device.empty()) Run(Database(), "INSERT OR REPLACE INTO devices (id, user) VALUES (?, ?)", device, user.id);
  });
}

void Store::EraseData(std::string_view id) {
  Atomically(Database(), [&] {
    Run(Database(), "DELETE FROM snapshots WHERE user = ?", id);
    Run(Database(), "DELETE FROM records WHERE user = ?", id);
  });
}

void Store::DeleteUser(std::string_view id) {
  Atomically(Database(), [&] {
    EraseData(id);
    Run(Database(), "DELETE FROM devices WHERE user = ?", id);
    Run(Database(), "DELETE FROM users WHERE id = ?", id);
  });
}

std::optional<Snapshot> Store::FindSnapshot(std::string_view user) {
  Query query(Database(), "SELECT items, revision FROM snapshots WHERE user = ?", user);
  if (!query.Next()) return std::nullopt;
  return Snapshot{query.Text(0), static_cast<int>(query.Number(1))};
}

void Store::SaveSnapshot(std::string_view user, const Snapshot& snapshot) {
  // Overwrites without comparing revisions; that is left to the caller.
  Run(Database(), "INSERT OR REPLACE INTO snapshots (user, items, revision) VALUES (?, ?, ?)", user, snapshot.items,
      snapshot.revision);
}

void Store::AddRecord(RecordKind kind, std::string_view user, std::string_view body) {
  // The row's own cost counts too, or empty records would pile up for free.
  constexpr std::int64_t kRowBytes = 64;
  const std::int64_t size = std::ssize(body) + std::ssize(user) + kRowBytes;
  Atomically(Database(), [&] {
    // The lookup ends with the lambda, so its statement is closed before the table is changed. The
    // first record of a kind starts at 0.
    const std::int64_t start = [&] {
      Query last(Database(), "SELECT start + size FROM records WHERE kind = ? ORDER BY start DESC LIMIT 1", kind);
      return last.Next() ? last.Number(0) : 0;
    }();
    Run(Database(), "INSERT INTO records (kind, start, size, user, body) VALUES (?, ?, ?, ?, ?)", kind, start, size,
        user, body);
    // With a budget of 16777216, a new event at start 16777100 with size 174 ends at 16777274, so
    // events that start below 58 go. Gaps left by erased records still count, so less than the
    // budget may be kept.
    Run(Database(), "DELETE FROM records WHERE kind = ? AND start < ?", kind, start + size - Budget(kind));
  });
}

std::vector<std::string> Store::Records(RecordKind kind, std::string_view user) {
  std::vector<std::string> records;
  Query query(Database(), "SELECT body FROM records WHERE kind = ? AND user = ? ORDER BY start", kind, user);
  while (query.Next()) records.push_back(query.Text(0));
  return records;
}

std::int64_t Store::Budget(RecordKind kind) {
  switch (kind) {
    case RecordKind::Event:
      return 16 * kMegabyte;
    case RecordKind::Feedback:
      return 4 * kMegabyte;
    case RecordKind::Log:
      return 128 * kMegabyte;
  }
  // None of the kinds above gets here. A budget of 0 would make AddRecord delete the record it has
  // just added.
  return 0;
}

}  // namespace lark::backend
