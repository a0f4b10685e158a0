/*
 * Keeps the preferences as rows of one SQLite table. Opening a file checks an existing one first,
 * and only then sets up the table and the write-ahead log. Reading turns the rows into a map;
 * writing takes such a map with the keys that changed and stores them in one transaction, through
 * statements prepared at the first write. Results pass through Check, which tells a damaged store
 * from a failure that may pass, such as a full disk.
 */
#include "platform/desktop/preference_file.h"

#include <sqlite3.h>

#include <limits>

#include "platform/url.h"

namespace lark::platform {
namespace {

int Check(sqlite3* database, int result) {
  // Extended result codes are off unless asked for, so comparing with the primary codes is enough.
  if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
  const char* message = sqlite3_errmsg(database);
  // A plain SQLITE_ERROR from our fixed statements means that the table is not there.
  if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR) {
    throw PreferenceFile::Damaged(message);
  }
  throw std::runtime_error(message);
}

void Execute(sqlite3* database, const char* sql) {
  Check(database, sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}

// Owns one prepared statement and finalizes it. Parameters count from 1, columns from 0.
class Statement {
 public:
  // A persistent statement is kept for many runs.
  Statement(sqlite3* database, const char* sql, bool persistent = false) : _database(database) {
    const unsigned flags = persistent ? SQLITE_PREPARE_PERSISTENT : 0;
    // When this throws, the destructor does not run, but SQLite has then left no statement to
    // finalize.
    Check(database, sqlite3_prepare_v3(database, sql, -1, flags, &_statement, nullptr));
  }
  ~Statement() { sqlite3_finalize(_statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(int index, int value) { Check(_database, sqlite3_bind_int(_statement, index, value)); }
  // A float widens to a double exactly, so the cast in Value gives back the same float.
  void Bind(int index, float value) { Check(_database, sqlite3_bind_double(_statement, index, value)); }
  void Bind(int index, const std::string& text) {
    // SQLITE_STATIC means that SQLite keeps the pointer and makes no copy, so the text must stay
    // alive and unchanged until the statement has run. Write binds strings of its caller's set and
    // map, which do.
    Check(_database, sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
  }

  bool NextRow() { return Check(_database, sqlite3_step(_statement)) == SQLITE_ROW; }
  // Ready for the next run even when this one fails.
  void Run() {
    const int result = sqlite3_step(_statement);
    sqlite3_reset(_statement);
    Check(_database, result);
  }

  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    // The length is asked for after the text, so that it counts the bytes of the UTF-8 form. It
    // also keeps text with a zero byte whole.
    return text ? std::string(text, sqlite3_column_bytes(_statement, column)) : "";
  }
  PreferenceValues::mapped_type Value(int column) const {
    switch (sqlite3_column_type(_statement, column)) {
      case SQLITE_INTEGER:
        return sqlite3_column_int(_statement, column);
      case SQLITE_FLOAT:
        return static_cast<float>(sqlite3_column_double(_statement, column));
      case SQLITE_NULL:  // How SQLite stores a NaN.
        return std::numeric_limits<float>::quiet_NaN();
      default:
        return Text(column);
    }
  }

 private:
  sqlite3* _database;
  sqlite3_stmt* _statement = nullptr;
};

}  // namespace

// Prepared once for the file, since the preferences are written in most frames.
struct PreferenceFile::Writing {
  // The table must exist by now, or preparing fails. IMMEDIATE takes the write lock at the start,
  // so a locked database fails at BEGIN and not halfway through the keys.
  explicit Writing(sqlite3* database)
      : begin(database, "BEGIN IMMEDIATE", true),
        commit(database, "COMMIT", true),
        store(database, "REPLACE INTO preferences (key, value) VALUES (?, ?)", true),
        remove(database, "DELETE FROM preferences WHERE key = ?", true) {}

  Statement begin, commit, store, remove;
};

namespace {

// SQLite makes up the rest of a page that was cut short. After a kill, the write-ahead log may still hold it.
bool EndsWithinAPage(const std::filesystem::path& file) {
  constexpr std::uintmax_t kSmallestPage = 512;
  // A file cut to 4000 bytes leaves 416 over and is caught here; one cut to 3584, seven times 512,
  // passes and is left to the check after opening.
  return exists(file) && !std::filesystem::exists(file.string() + "-wal") && file_size(file) % kSmallestPage != 0;
}

void RequireSound(sqlite3* database) {
  Statement check(database, "PRAGMA quick_check(1)");
  if (check.NextRow() && check.Text(0) != "ok") throw PreferenceFile::Damaged(check.Text(0));
  // Reads no row, but fails when the table or a column is missing. An empty file passes the check
  // above and is found out here.
  Execute(database, "SELECT key, value FROM preferences LIMIT 0");
}

PreferenceValues ReadRows(sqlite3* database) {
  PreferenceValues values;
  Statement rows(database, "SELECT key, value FROM preferences");
  while (rows.NextRow()) values.emplace(rows.Text(0), rows.Value(1));
  return values;
}

}  // namespace

// SQLite refuses to close a database that still has statements, so Writing has to be gone by now.
void PreferenceFile::Closer::operator()(sqlite3* database) const { sqlite3_close(database); }

// Defaulted here because Writing is only declared in the header, and destroying it needs the whole
// type.
PreferenceFile::~PreferenceFile() = default;
PreferenceFile::PreferenceFile(PreferenceFile&&) noexcept = default;

// The statements go before the database that they belong to.
PreferenceFile& PreferenceFile::operator=(PreferenceFile&& other) noexcept {
  _writing.reset();
  _database = std::move(other._database);
  _writing = std::move(other._writing);
  return *this;
}

PreferenceFile::PreferenceFile(const std::filesystem::path& path, bool durable) {
  if (EndsWithinAPage(path)) throw Damaged("the file is cut short");
  // Asked before opening, which may create the file.
  const bool existed = std::filesystem::exists(path);
  sqlite3* database = nullptr;
  const int result = sqlite3_open(path.c_str(), &database);
  // SQLite usually hands out a connection even when opening fails. Owning it before the check gets
  // it closed when Check throws.
  _database.reset(database);
  Check(database, result);

  // Closing would otherwise fold the write-ahead log into a damaged file.
  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (existed) RequireSound(database);
  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  Execute(database, durable ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = OFF");
  // The value column has no declared type, so SQLite keeps what was bound: 2.0f comes back as a
  // float and "2" as text. Secure delete overwrites removed content with zeros.
  Execute(database,
          "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
          "PRAGMA journal_mode = WAL; PRAGMA secure_delete = ON");
}

PreferenceValues PreferenceFile::ReadWithoutWriting(const std::filesystem::path& path) {
  // A write-ahead log that a kill left behind counts too; exclusive mode keeps its index in memory.
  const bool hasLog = std::filesystem::exists(path.string() + "-wal");
  // Encoding keeps a "?" or "#" in a folder's name from ending the path. An immutable file is read
  // without locks and without looking for a log, so that mode serves only where there is no log;
  // otherwise the VFS without locking is used.
  const std::string uri = "file:" + PercentEncode(path.string(), "/") + (hasLog ? "?vfs=unix-none" : "?immutable=1");
  sqlite3* database = nullptr;
  const int result = sqlite3_open_v2(uri.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  const std::unique_ptr<sqlite3, Closer> closer(database);
  Check(database, result);
  // Has to come before the first read, which would otherwise set up the log's index in shared
  // memory.
  Execute(database, "PRAGMA locking_mode = EXCLUSIVE");
  return ReadRows(database);
}

PreferenceValues PreferenceFile::ReadAll() { return ReadRows(_database.get()); }

void PreferenceFile::Write(const PreferenceValues& values, const std::set<std::string>& keys) {
  sqlite3* database = _database.get();
  if (!_writing) _writing = std::make_unique<Writing>(database);
  Statement& store = _writing->store;
  Statement& remove = _writing->remove;
  // Outside the try, since a BEGIN that fails leaves nothing to roll back.
  _writing->begin.Run();
  try {
    for (const std::string& key : keys) {
      const auto entry = values.find(key);
      // With keys {a, b} and values {a: 1}, a is replaced and b deleted. Deleting a key that has
      // no row is no error.
      Statement& statement = entry == values.end() ? remove : store;
      statement.Bind(1, key);
      // Only the store statement has a second parameter; the variant's type picks the Bind
      // overload.
      if (entry != values.end()) std::visit([&](const auto& value) { store.Bind(2, value); }, entry->second);
      statement.Run();
    }
    _writing->commit.Run();
  } catch (...) {
    // Without this, a failed commit could leave the transaction open and the next BEGIN would
    // fail. The result is ignored, since SQLite may have rolled back by itself and the first error
    // is the one to pass on.
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// In WAL mode with synchronous NORMAL, a commit does not wait for the disk; the checkpoint syncs
// the log and copies it into the database. PASSIVE copies what it can without waiting for other
// connections.
void PreferenceFile::SyncToDisk() { Execute(_database.get(), "PRAGMA wal_checkpoint(PASSIVE)"); }

std::string PreferenceFile::Serialize() {
  sqlite3_int64 size = 0;
  // Read through the connection, so commits that are still in the log are included. The buffer
  // comes from SQLite's allocator and goes back to it.
  const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> bytes(
      sqlite3_serialize(_database.get(), "main", &size, 0), &sqlite3_free);
  if (!bytes) throw std::runtime_error(sqlite3_errmsg(_database.get()));
  return {reinterpret_cast<const char*>(bytes.get()), static_cast<std::size_t>(size)};
}

}  // namespace lark::platform
