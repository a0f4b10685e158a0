// The preferences that still live under the keys of the first builds: a few flags of level play, the settings toggles
// and the skin records. The keys that only migrations read are named there.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"

namespace lark::inline framework {

// The numbers are stored.
enum class SkinType { Vehicle = 0, Trail = 1, Environment = 2 };

struct EquippedSkin {
  int groupIndex = 0;
  int skinIndex = 0;

  bool operator==(const EquippedSkin&) const = default;
};

struct UnlockedSkin {
  SkinType type = SkinType::Vehicle;
  int groupIndex = 0;
  int skinIndex = 0;

  auto operator<=>(const UnlockedSkin&) const = default;
};

class PersistenceManagerOld {
 public:
  static int GetVersion();
  static void SetVersion(int version);
  static bool GetIsInGameplay();
  static void SetIsInGameplay(bool value);
  static bool GetAfterGame();
  static void SetAfterGame(bool value);
  // A debug switch: a crash fails the level.
  static bool GetFailInsteadOfRewind();
  static void SetFailInsteadOfRewind(bool value);
  static bool GetSoundEnabled();
  static void SetSoundEnabled(bool value);
  static bool GetHapticsEnabled();
  static void SetHapticsEnabled(bool value);
  static bool GetSeenElementIntro(int elementId);
  static void SetSeenElementIntro(int elementId);
  static bool GetSkinSelectTutorialShown();
  static void SetSkinSelectTutorialShown(bool value);
  static int GetLastSeenSkinUnlockLevel();
  static void SetLastSeenSkinUnlockLevel(int level);
  static bool GetTestAdAutoSuccess();
  static void SetTestAdAutoSuccess(bool value);
  static bool GetTestAdAutoSuccessInter();
  static void SetTestAdAutoSuccessInter(bool value);
  static bool GetIsOldPayerUser();
  static void SetIsOldPayerUser(bool value);
  static int GetCurrentSpecialOffer();
  static void SetCurrentSpecialOffer(int offer);
  // Whether the player owns no-ads.
  static bool GetAdAutoSuccess();

  // The two getters answer the starter skins when the record is missing or damaged.
  static EquippedSkin GetEquippedSkin(SkinType type);
  static void SetEquippedSkin(EquippedSkin skin, SkinType type);
  static std::vector<UnlockedSkin> GetUnlockedSkinData();
  static void SetUnlockedSkinData(const std::vector<UnlockedSkin>& skins);
  // Raised before an equipped skin is stored.
  static Event<SkinType>& OnSkinEquip();
};

}  // namespace lark::inline framework
