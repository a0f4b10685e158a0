#pragma once

#include <deque>
#include <optional>

#include "engine/core/assets.h"
#include "engine/core/error.h"
#include "engine/core/time.h"
#include "framework/logging/log.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace lark::inline framework {

// A first-in first-out queue of bounded length that is kept in a JSON file of the data folder. T converts to and from
// Json. Only Update, ForceSave, Clear and Dispose write the file; a failed write is logged and tried again at the next.
template <typename T>
class PersistentQueue {
 public:
  // Loads the file. A damaged one is logged and gives an empty queue.
  PersistentQueue(std::string_view fileName, float saveIntervalSeconds, int maxCapacity)
      : _filePath(platform::Folders().data / fileName), _saveInterval(saveIntervalSeconds), _maxCapacity(maxCapacity) {
    Require(maxCapacity > 0, "Max capacity must be greater than 0");
    Log::Info("[PersistentQueue] initialized with file path: {}", _filePath.string());
    Load();
  }

  // Without the entry that is checked out.
  int Count() const { return static_cast<int>(_queue.size()); }

  // Over the capacity, the oldest entries go.
  void Enqueue(T item) {
    RequireOpen();
    _queue.push_back(std::move(item));
    _isDirty = true;
    while (Count() + (_checkedOut ? 1 : 0) > _maxCapacity) {
      _queue.pop_front();
      Log::Warn("PersistentQueue capacity exceeded. Removed oldest item. Current count: {}", Count());
    }
  }

  std::optional<T> Peek() const {
    RequireOpen();
    return _queue.empty() ? std::nullopt : std::optional(_queue.front());
  }

  std::optional<T> Dequeue() {
    std::optional<T> oldest = Peek();
    if (oldest) {
      _queue.pop_front();
      _isDirty = true;
    }
    return oldest;
  }

  // Dequeues an entry that stays in every save until Release, so that a kill while it is worked on does not lose it.
  std::optional<T> CheckOut() { return _checkedOut = Dequeue(); }
  void Release() {
    _checkedOut.reset();
    _isDirty = true;
  }

  void Clear() {
    RequireOpen();
    _queue.clear();
    Release();
    ForceSave();
  }

  // The periodic save; call it every frame.
  void Update() {
    if (Time::Now() - _lastSaveTime >= _saveInterval) ForceSave();
  }
  // When Update next saves.
  Due NextSaveDue() const { return _disposed || !_isDirty ? Due::Never() : Due::At(_lastSaveTime + _saveInterval); }

  void ForceSave() {
    if (_disposed || !_isDirty) return;
    _lastSaveTime = Time::Now();
    try {
      Json entries = _queue;
      if (_checkedOut) entries.insert(entries.begin(), Json(*_checkedOut));
      platform::ReplaceFile(_filePath, entries.dump(2, ' ', false, Json::error_handler_t::replace));
      _isDirty = false;
    } catch (const std::exception& error) {
      Log::Error("Failed to save queue to {}: {}", _filePath.string(), error.what());
    }
  }

  // Saves and ends the queue. The destructor saves nothing, since it also runs for a kill.
  void Dispose() {
    ForceSave();
    _disposed = true;
  }

 private:
  void RequireOpen() const { Require(!_disposed, "Cannot access a disposed object: PersistentQueue"); }

  void Load() {
    try {
      if (!std::filesystem::exists(_filePath)) return;
      const std::optional<std::string> text = ReadFile(_filePath);
      Require(text, "The file cannot be read");
      const Json entries = text->empty() ? Json() : Json::parse(*text);
      if (!entries.is_null()) _queue = entries.template get<std::deque<T>>();
    } catch (const std::exception& error) {
      Log::Error("Failed to load queue from {}: {}", _filePath.string(), error.what());
    }
  }

  const std::filesystem::path _filePath;
  const float _saveInterval;
  const int _maxCapacity;
  std::deque<T> _queue;
  std::optional<T> _checkedOut;
  double _lastSaveTime = Time::Now();
  bool _isDirty = false;
  bool _disposed = false;
};

}  // namespace lark::inline framework
