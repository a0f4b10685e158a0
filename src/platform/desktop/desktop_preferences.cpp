#include "platform/desktop/desktop_preferences.h"

#include "engine/core/assets.h"
#include "engine/core/error.h"
#include "engine/core/time.h"
#include "platform/files.h"
#include "qlogger/logger.h"

namespace lark::platform {
namespace fs = std::filesystem;
namespace {

constexpr int kFramesBetweenRetries = 60;

// A path that cannot be looked at, such as a loop of links, is not missing.
bool IsMissing(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() == fs::file_type::not_found;
}

}  // namespace

DesktopPreferences::DesktopPreferences(const fs::path& folder, bool durable)
    : storePath(folder / "preferences.db"), goodCopyPath(folder / "preferences.good.db"), _durable(durable) {}

// Between runs the store is open only for the length of a call, so tests and tools are free to move its files.
template <typename Work>
auto DesktopPreferences::WithSession(Work work) {
  if (_running) return work(_session.value());
  Open();
  auto result = work(*_session);
  Commit();
  _session.reset();
  return result;
}

template <typename T>
T DesktopPreferences::Get(std::string_view key, T fallback) {
  return WithSession([&](Session& session) {
    const auto entry = session.values.find(key);
    if (entry == session.values.end()) return fallback;
    if (const T* value = std::get_if<T>(&entry->second)) return *value;
    if (session.misreadKeys.emplace(key).second) {
      qlogger::Logger::Warn(fmt::format("The stored {} is of the wrong type; going on with its default", key));
    }
    return fallback;
  });
}

int DesktopPreferences::GetInt(std::string_view key, int fallback) { return Get(key, fallback); }
float DesktopPreferences::GetFloat(std::string_view key, float fallback) { return Get(key, fallback); }
std::string DesktopPreferences::GetString(std::string_view key, std::string_view fallback) {
  return Get(key, std::string(fallback));
}

bool DesktopPreferences::HasKey(std::string_view key) {
  return WithSession([&](Session& session) { return session.values.contains(key); });
}

void DesktopPreferences::Change(std::string_view key, std::optional<PreferenceValues::mapped_type> value) {
  WithSession([&](Session& session) {
    const auto entry = session.values.find(key);
    if (entry == session.values.end() ? !value : value == entry->second) return false;
    session.changedKeys.emplace(key);
    if (value) {
      session.values.insert_or_assign(std::string(key), *std::move(value));
    } else {
      session.values.erase(entry);
    }
    return true;
  });
}

void DesktopPreferences::DeleteAll() {
  WithSession([](Session& session) {
    for (const auto& entry : std::exchange(session.values, {})) session.changedKeys.insert(entry.first);
    // What was deleted must not live on in the good copy.
    return session.copyWanted = true;
  });
}

void DesktopPreferences::Save() {
  if (!_session) return;
  _session->syncWanted = true;
  if (!_session->inFrame) Commit();
}

void DesktopPreferences::SaveThen(Action onSaved) {
  _session.value().awaitingSave.push_back(std::move(onSaved));
  Save();
}

void DesktopPreferences::Seal() {
  if (!_session) return;
  _session->syncWanted = true;
  Commit();
  _session->sealed = true;
}

void DesktopPreferences::SetJson(std::string_view key, const Json& value) {
  if (value.is_null()) return DeleteKey(key);
  if (value.is_boolean()) return SetInt(key, value.get<bool>() ? 1 : 0);
  if (value.is_number_float()) return SetFloat(key, value.get<float>());
  if (value.is_number()) {
    Require(value == value.get<int>(), "{} does not fit in 32 bits", value.dump());
    return SetInt(key, value.get<int>());
  }
  SetString(key, value.is_string() ? value.get<std::string>() : value.dump());
}

Json DesktopPreferences::ToJson() {
  return WithSession([](Session& session) {
    Json all = Json::object();
    for (const auto& [key, value] : session.values) std::visit([&](const auto& held) { all[key] = held; }, value);
    return all;
  });
}

void DesktopPreferences::Script(ScriptKeys& keys) {
  keys.Read("disk_full", diskFull);
  std::string key;
  Json value;
  if (keys.Read("key", key) && keys.Read("value", value)) SetJson(key, value);
}

void DesktopPreferences::BeginRun() {
  Open();
  _running = true;
  _session->copyWanted = !_session->values.empty() || fs::exists(goodCopyPath);
}

void DesktopPreferences::EndRun(bool killed) {
  if (_session && !killed) {
    _session->syncWanted = _session->copyWanted = true;
    Commit();
    unsavedAtQuit = _session->trouble;
  }
  _session.reset();
  _running = false;
}

void DesktopPreferences::BeginFrame() {
  _session.value().inFrame = true;
  _troubleSeen = _session->trouble;
}

Due DesktopPreferences::NextDue() const {
  if (!_session) return Due::Never();
  if (_session->trouble != _troubleSeen) return Due::NextFrame();
  if (_session->framesUntilRetry == 0) return Due::Never();
  // The retry is in the frame that counts the wait down to 0.
  return Due::AtUnscaled(Time::UnscaledNow() + _session->framesUntilRetry * static_cast<double>(Time::UnscaledDelta()));
}

void DesktopPreferences::SkipFrames(std::int64_t count) {
  if (!_session || _session->framesUntilRetry == 0) return;
  _session->framesUntilRetry = static_cast<int>(std::max<std::int64_t>(1, _session->framesUntilRetry - count));
}

void DesktopPreferences::EndFrame() {
  Session& session = _session.value();
  session.inFrame = false;
  if (session.framesUntilRetry > 0 && --session.framesUntilRetry > 0) return;
  Commit();
}

void DesktopPreferences::Commit() {
  Session& session = *_session;
  if (session.sealed) return;
  try {
    if (!session.file) OpenLate(session);
    if (!session.changedKeys.empty()) {
      if (diskFull) Fail("database or disk is full");
      session.file->Write(session.values, session.changedKeys);
      session.changedKeys.clear();
    }
    if (session.syncWanted) session.file->SyncToDisk();
    if (session.copyWanted) ReplaceFile(goodCopyPath, session.file->Serialize());
    session.syncWanted = session.copyWanted = session.failing = false;
    session.trouble.clear();
    for (Action& onSaved : std::exchange(session.awaitingSave, {})) Later(std::move(onSaved));
  } catch (const std::exception& error) {
    if (!std::exchange(session.failing, true)) {
      qlogger::Logger::Error(fmt::format("Failed to store the preferences, will retry: {}", error.what()));
    }
    session.trouble = error.what();
    session.framesUntilRetry = kFramesBetweenRetries;
  }
}

// The file may hold less or other than memory, which was read elsewhere: it is made to match it before it is written
// to, and before it can become the good copy.
void DesktopPreferences::OpenLate(Session& session) {
  PreferenceFile file(storePath, _durable);
  for (const auto& entry : file.ReadAll()) session.changedKeys.insert(entry.first);
  for (const auto& entry : session.values) session.changedKeys.insert(entry.first);
  session.file.emplace(std::move(file));
}

void DesktopPreferences::Open() {
  // First the store, then its good copy, then an empty one. A store that is gone counts as damaged, or the first
  // frame would make the good copy as empty as it is.
  for (const bool tryGoodCopy : {true, false}) {
    try {
      if (tryGoodCopy && IsMissing(storePath) && !IsMissing(goodCopyPath)) {
        throw PreferenceFile::Damaged("the file is missing");
      }
      return Load();
    } catch (const PreferenceFile::Damaged& damage) {
      SetAside();
      const std::optional<std::string> copy = tryGoodCopy ? ReadFile(goodCopyPath) : std::nullopt;
      if (copy) ReplaceFile(storePath, *copy);
      ReportTrouble(
          fmt::format("The preferences are unreadable ({}); what is left of them is set aside, and the game {}",
                      damage.what(), copy ? "goes on with their last good copy" : "starts afresh"));
    } catch (const std::exception& error) {
      // Something else stands in the store's place. Its good copy lets the player go on, unsaved until it moves.
      const std::string trouble = fmt::format("Cannot open {}: {}", storePath.string(), error.what());
      try {
        _session = Session{.values = PreferenceFile::ReadWithoutWriting(goodCopyPath), .trouble = trouble};
      } catch (const std::exception&) {
        Fail("{}", trouble);
      }
      return ReportTrouble(trouble + "; going on with its last good copy");
    }
  }
  Load();
}

void DesktopPreferences::Load() {
  try {
    PreferenceFile file(storePath, _durable);
    PreferenceValues values = file.ReadAll();
    _session = Session{.file = std::move(file), .values = std::move(values)};
  } catch (const PreferenceFile::Damaged&) {
    throw;
  } catch (const std::exception& error) {
    // A full or read-only disk. The game can be played, and each commit tries the file again and says what is wrong.
    _session = Session{.values = PreferenceFile::ReadWithoutWriting(storePath), .trouble = error.what()};
  }
}

void DesktopPreferences::SetAside() const {
  std::string aside;
  for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
    aside = fmt::format("{}.damaged{}", storePath.string(), number);
  }
  for (const char* suffix : {"-wal", "-shm", ""}) {
    if (fs::exists(storePath.string() + suffix)) fs::rename(storePath.string() + suffix, aside + suffix);
  }
}

}  // namespace lark::platform
