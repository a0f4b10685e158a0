#pragma once

#include <optional>

#include "platform/desktop/preference_file.h"
#include "platform/desktop/stand_in.h"
#include "platform/preferences.h"

namespace lark::platform {

// Preferences are read from memory and written to SQLite, one transaction a frame. A good copy of the store is made at
// each launch and quit; a damaged or missing store is set aside and that copy takes its place, and where something
// else stands in the store's place the game goes on with the copy in memory. A failed write is logged and retried, and
// SaveTrouble says why until one lands. Between runs a change is stored at once. Script: "key" with "value" (null
// deletes), "disk_full". Report: "prefs".
class DesktopPreferences final : public Preferences, public StandIn {
 public:
  DesktopPreferences(const std::filesystem::path& folder, bool durable);

  int GetInt(std::string_view key, int fallback = 0) override;
  float GetFloat(std::string_view key, float fallback = 0) override;
  std::string GetString(std::string_view key, std::string_view fallback = "") override;
  bool HasKey(std::string_view key) override;
  void SetInt(std::string_view key, int value) override { Change(key, value); }
  void SetFloat(std::string_view key, float value) override { Change(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Change(key, std::string(value)); }
  void DeleteKey(std::string_view key) override { Change(key, std::nullopt); }
  void DeleteAll() override;
  void Save() override;
  void SaveThen(Action onSaved) override;
  void Seal() override;
  std::string SaveTrouble() const override { return _session ? _session->trouble : ""; }

  // A whole number or a flag is an int, another number a float; null deletes.
  void SetJson(std::string_view key, const Json& value);
  // Every key with its value.
  Json ToJson();

  void BeginRun() override;
  void EndRun(bool killed) override;
  void BeginFrame() override;
  void EndFrame() override;
  // A store that failed tries again some frames later, and the game hears of a new trouble in the next frame.
  Due NextDue() const override;
  void SkipFrames(std::int64_t count) override;
  void Script(ScriptKeys& keys) override;
  Json Report() override { return {{"prefs", ToJson()}}; }

  const std::filesystem::path storePath;
  const std::filesystem::path goodCopyPath;
  // Fails every write.
  bool diskFull = false;
  // Why the last quit left changes unstored; empty when it stored them all.
  std::string unsavedAtQuit;

 private:
  // What lasts only while the store is open.
  struct Session {
    std::optional<PreferenceFile> file;  // absent until the disk lets it be opened for writing
    PreferenceValues values;
    std::set<std::string> misreadKeys = {};
    std::set<std::string> changedKeys = {};
    std::vector<Action> awaitingSave = {};
    std::string trouble = {};  // why the last try to store failed
    bool inFrame = false;
    bool syncWanted = false;
    bool copyWanted = false;
    bool sealed = false;
    bool failing = false;
    int framesUntilRetry = 0;
  };

  template <typename T>
  T Get(std::string_view key, T fallback);
  void Change(std::string_view key, std::optional<PreferenceValues::mapped_type> value);
  template <typename Work>
  auto WithSession(Work work);
  void Open();
  void OpenLate(Session& session);
  void Load();
  void SetAside() const;
  void Commit();

  const bool _durable;
  bool _running = false;
  std::optional<Session> _session;
  std::string _troubleSeen;  // as the frame began
};

}  // namespace lark::platform
