/*
 * Maps typed items onto the integer, float and string calls of the platform's preference store,
 * passing each item's default along with its key. Texts are also checked on the way out, so a read
 * can delete a key. No value is cached here, so each read goes to the store.
 */
#include "framework/persistence/persistence_manager.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/text/utf8.h"
#include "framework/logging/log.h"
#include "platform/preferences.h"

namespace lark::inline framework {

using platform::Prefs;

int PersistenceManager::Get(const PersistedItem<int>& item) { return Prefs().GetInt(item.key, item.defaultValue); }

bool PersistenceManager::Get(const PersistedItem<bool>& item) {
  // The default passes through the same encoding: a missing key with default true yields 1, which
  // compares equal to 1.
  return Prefs().GetInt(item.key, item.defaultValue ? 1 : 0) == 1;
}

float PersistenceManager::Get(const PersistedItem<float>& item) {
  return Prefs().GetFloat(item.key, item.defaultValue);
}

std::string PersistenceManager::Get(const PersistedItem<std::string>& item) {
  std::string text = Prefs().GetString(item.key, item.defaultValue);
  // Writing JSON throws for malformed text, and most stored texts end up in a request or an event.
  const bool isAscii = std::ranges::all_of(text, [](unsigned char c) { return c < 0x80; });
  // Decoding and encoding again must give back the same bytes, or the text is malformed. Plain
  // ASCII skips that work.
  if (isAscii || EncodeUtf8(DecodeUtf8(text)) == text) return text;
  Log::Warn("The stored {} is garbled and starts anew", item.key);
  // With the key gone, the next read finds no text and does not warn again.
  Prefs().DeleteKey(item.key);
  return item.defaultValue;
}

void PersistenceManager::Set(const PersistedItem<int>& item, int value) { Prefs().SetInt(item.key, value); }
void PersistenceManager::Set(const PersistedItem<bool>& item, bool value) { Prefs().SetInt(item.key, value ? 1 : 0); }
void PersistenceManager::Set(const PersistedItem<float>& item, float value) { Prefs().SetFloat(item.key, value); }

void PersistenceManager::Set(const PersistedItem<std::string>& item, const std::string& value) {
  Prefs().SetString(item.key, value);
}

void PersistenceManager::ResetAllData() {
  Prefs().DeleteAll();
  // The seal comes before the quit, since quitting is what makes modules close.
  Prefs().Seal();  // or modules would write their state back as they close
  Application::Quit();
}

bool PersistenceManager::GetFortuneWheelTutorialShown() {
  return Get(PersistedItem<bool>{"FortuneWheelTutorialShown", false});
}

}  // namespace lark::inline framework
