#pragma once

#include <string>

namespace lark::inline framework {

// One value in the preference store: an int, a bool, a float or a text. A module declares each of its values once:
//
//   const PersistedItem<int> kBestScore{"BestScore", 0};
template <class T>
struct PersistedItem {
  std::string key;
  T defaultValue{};
};

// Typed access to the preference store. A missing key answers the item's default. A bool is stored as the integer 1
// or 0, and only a stored 1 reads as true. Writing does not force the store to disk.
class PersistenceManager {
 public:
  static int Get(const PersistedItem<int>& item);
  static bool Get(const PersistedItem<bool>& item);
  static float Get(const PersistedItem<float>& item);
  static std::string Get(const PersistedItem<std::string>& item);

  static void Set(const PersistedItem<int>& item, int value);
  static void Set(const PersistedItem<bool>& item, bool value);
  static void Set(const PersistedItem<float>& item, float value);
  static void Set(const PersistedItem<std::string>& item, const std::string& value);

  // Empties the store and quits the app.
  static void ResetAllData();

  static bool GetFortuneWheelTutorialShown();
};

}  // namespace lark::inline framework
