#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace lark::platform {

// The persistent key-value store. Keys are case-sensitive and values are typed: reading a key as another type answers
// the fallback. All the changes of a frame are stored together at its end, so a kill never parts a cost from its
// reward.
class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual int GetInt(std::string_view key, int fallback = 0) = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0) = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") = 0;
  virtual bool HasKey(std::string_view key) = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Makes the changes so far safe against a power cut too. Within a frame that happens at the frame's end.
  virtual void Save() = 0;
  // Save, and in a later frame the callback, once the changes are safe. A full disk holds it up; the run's end drops
  // it.
  virtual void SaveThen(std::function<void()> onSaved) = 0;
  // Why the changes are not being stored, as the disk put it, while they are not; empty while saving works.
  virtual std::string SaveTrouble() const = 0;
  // Saves now and stores nothing more in this app run. For "reset and quit", where closing modules would write back.
  virtual void Seal() = 0;
};

inline Preferences& Prefs() { return Services::Get<Preferences>(); }

}  // namespace lark::platform
