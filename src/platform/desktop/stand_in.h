#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/core/task.h"

namespace lark::platform {

// Appends to a record that keeps only its latest entries.
template <typename T>
void AppendCapped(std::vector<T>& record, std::type_identity_t<T> entry, std::size_t capacity) {
  if (record.size() >= capacity) record.erase(record.begin(), record.begin() + capacity / 2);
  record.push_back(std::move(entry));
}

// The keys of one `service` command of the driver. It notes which were read, so that a misspelt one is an error.
class ScriptKeys {
 public:
  explicit ScriptKeys(const Json& command) : _command(command) {}

  // Sets the target if the key is there, and answers whether it was.
  template <typename T>
  bool Read(const char* key, T& target) {
    if (!_command.contains(key)) return false;
    _read.insert(key);
    target = _command.at(key).template get<T>();
    return true;
  }
  // The same for an enum, given by a member's name.
  template <typename Enum>
  bool ReadEnum(const char* key, Enum& target) {
    std::string name;
    if (!Read(key, name)) return false;
    const std::optional<Enum> value = ParseEnum<Enum>(name);
    Require(value, "\"{}\" cannot be \"{}\"", key, name);
    target = *value;
    return true;
  }
  // For keys that ask for an action: {"low_memory": true}.
  bool IsTrue(const char* key) {
    bool value = false;
    return Read(key, value) && value;
  }
  void RequireAllRead() const;

 private:
  const Json& _command;
  std::set<std::string> _read{"do", "name"};
};

// The desktop's side of one service. It outlives app runs, like the part of a phone that it stands for. Tests set and
// read its public fields; the driver does the same through Script and Report.
class StandIn {
 public:
  virtual ~StandIn() = default;

  virtual void BeginRun() {}
  // The run may be gone already. Drop every callback that it gave.
  virtual void EndRun(bool /*killed*/) {}
  virtual void BeginFrame() {}
  virtual void EndFrame() {}
  // When the service next needs a frame, beyond delivering what it was given to deliver later; by default never.
  virtual Due NextDue() const { return Due::Never(); }
  // Frames that the host left unstepped, since nothing was due in them, as a service that counts frames sees them.
  virtual void SkipFrames(std::int64_t /*count*/) {}

  virtual void Script(ScriptKeys& /*keys*/) {}
  virtual Json Report() { return Json::object(); }

 protected:
  // Runs at the start of the next frame, unless the app run ends first.
  void Later(Action action) { _later.push_back(std::move(action)); }
  template <typename T>
  Answer<T> AnswerLater(T value) {
    const Answer<T> answer;
    Later([answer, value = std::move(value)] { answer.Resolve(value); });
    return answer;
  }
  // Logs an error at the end of the next frame: stand-ins read their files before the game has opened its log.
  void ReportTrouble(std::string message) { _troubles.push_back(std::move(message)); }
  // Appends to one of the stand-in's records, which keeps only its latest entries. A game with nobody to read the
  // records, which may run for hours, keeps none.
  template <typename T>
  void Record(std::vector<T>& record, std::type_identity_t<T> entry, std::size_t capacity = 2000) const {
    if (_keepsRecords) AppendCapped(record, std::move(entry), capacity);
  }
  // The JSON object in a file; an empty one when the file is missing or damaged.
  Json ReadRecord(const std::filesystem::path& file);

 private:
  friend class Desktop;
  std::vector<Action> _later;
  std::vector<std::string> _troubles;
  bool _keepsRecords = true;
};

}  // namespace lark::platform
