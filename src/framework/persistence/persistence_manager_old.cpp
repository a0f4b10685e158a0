/*
 * Keeps older preferences under fixed keys, with PersistenceManager doing the storage. Flags and
 * numbers pass straight through, while the skin records are JSON texts that are parsed and
 * repaired here. The equipped skin has one record for each type, with the last parsed text kept in
 * the run's state to spare repeated parsing; the unlocked skins share a single record. Equipping a
 * skin raises an event first and stores second, which the repair of a missing or damaged record
 * has to allow for.
 */
#include "framework/persistence/persistence_manager_old.h"

#include <map>

#include "engine/core/app_run.h"
#include "engine/core/enum_names.h"
#include "engine/core/json.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager.h"

namespace lark::inline framework {
namespace {

// The keys here are what finds the values already stored on a device, so a changed spelling reads
// as a missing key and falls back to the default. The spellings follow no single style and must be
// kept as they are.
const PersistedItem<int> kVersion{"Last_Version", 0};
const PersistedItem<bool> kIsInGameplay{"IsInGameplay", false};
const PersistedItem<bool> kAfterGame{"isAfterGame", false};
const PersistedItem<bool> kFailInsteadOfRewind{"failInsteadOfRewind", false};
const PersistedItem<bool> kSoundEnabled{"soundEnabled", true};
const PersistedItem<bool> kHapticsEnabled{"hapticsEnabled", true};
const PersistedItem<bool> kSkinSelectTutorialShown{"skinSelectTutorialShown", false};
// The default of -1 keeps "nothing seen yet" apart from a stored level 0.
const PersistedItem<int> kLastSeenSkinUnlockLevel{"lastSeenSkinUnlockLevel", -1};
const PersistedItem<bool> kTestAdAutoSuccess{"TestAdAutoSuccess", false};
const PersistedItem<bool> kTestAdAutoSuccessInter{"TestAdAutoSuccessInter", false};
const PersistedItem<bool> kIsOldPayerUser{"is_old_payer_user", false};
const PersistedItem<int> kCurrentSpecialOffer{"currentSpecialOffer", 0};
const PersistedItem<std::string> kUnlockedSkinData{"unlockedSkinData"};

// Each element has a key of its own: element 7 is stored under "seenElementNo_7".
PersistedItem<bool> SeenElementItem(int elementId) { return {fmt::format("seenElementNo_{}", elementId)}; }
// The key ends in the text that EnumName gives for the type, so a change to that text would leave
// the stored skin unfound.
PersistedItem<std::string> EquippedSkinItem(SkinType type) { return {"equippedSkin_" + EnumName(type)}; }

struct State {
  Event<SkinType> onSkinEquip;
  // The last record read for each type of skin, and what it said: a level asks for each vehicle it builds.
  std::map<SkinType, std::pair<std::string, EquippedSkin>> equippedRead;
};

}  // namespace

int PersistenceManagerOld::GetVersion() { return PersistenceManager::Get(kVersion); }
void PersistenceManagerOld::SetVersion(int version) { PersistenceManager::Set(kVersion, version); }
bool PersistenceManagerOld::GetIsInGameplay() { return PersistenceManager::Get(kIsInGameplay); }
void PersistenceManagerOld::SetIsInGameplay(bool value) { PersistenceManager::Set(kIsInGameplay, value); }
bool PersistenceManagerOld::GetAfterGame() { return PersistenceManager::Get(kAfterGame); }
void PersistenceManagerOld::SetAfterGame(bool value) { PersistenceManager::Set(kAfterGame, value); }
bool PersistenceManagerOld::GetFailInsteadOfRewind() { return PersistenceManager::Get(kFailInsteadOfRewind); }
void PersistenceManagerOld::SetFailInsteadOfRewind(bool value) { PersistenceManager::Set(kFailInsteadOfRewind, value); }
bool PersistenceManagerOld::GetSoundEnabled() { return PersistenceManager::Get(kSoundEnabled); }
void PersistenceManagerOld::SetSoundEnabled(bool value) { PersistenceManager::Set(kSoundEnabled, value); }
bool PersistenceManagerOld::GetHapticsEnabled() { return PersistenceManager::Get(kHapticsEnabled); }
void PersistenceManagerOld::SetHapticsEnabled(bool value) { PersistenceManager::Set(kHapticsEnabled, value); }
bool PersistenceManagerOld::GetSkinSelectTutorialShown() { return PersistenceManager::Get(kSkinSelectTutorialShown); }
void PersistenceManagerOld::SetSkinSelectTutorialShown(bool value) {
  PersistenceManager::Set(kSkinSelectTutorialShown, value);
}
int PersistenceManagerOld::GetLastSeenSkinUnlockLevel() { return PersistenceManager::Get(kLastSeenSkinUnlockLevel); }
void PersistenceManagerOld::SetLastSeenSkinUnlockLevel(int level) {
  PersistenceManager::Set(kLastSeenSkinUnlockLevel, level);
}
bool PersistenceManagerOld::GetTestAdAutoSuccess() { return PersistenceManager::Get(kTestAdAutoSuccess); }
void PersistenceManagerOld::SetTestAdAutoSuccess(bool value) { PersistenceManager::Set(kTestAdAutoSuccess, value); }
bool PersistenceManagerOld::GetTestAdAutoSuccessInter() { return PersistenceManager::Get(kTestAdAutoSuccessInter); }
void PersistenceManagerOld::SetTestAdAutoSuccessInter(bool value) {
  PersistenceManager::Set(kTestAdAutoSuccessInter, value);
}
bool PersistenceManagerOld::GetIsOldPayerUser() { return PersistenceManager::Get(kIsOldPayerUser); }
void PersistenceManagerOld::SetIsOldPayerUser(bool value) { PersistenceManager::Set(kIsOldPayerUser, value); }
int PersistenceManagerOld::GetCurrentSpecialOffer() { return PersistenceManager::Get(kCurrentSpecialOffer); }
void PersistenceManagerOld::SetCurrentSpecialOffer(int offer) { PersistenceManager::Set(kCurrentSpecialOffer, offer); }

bool PersistenceManagerOld::GetSeenElementIntro(int elementId) {
  return PersistenceManager::Get(SeenElementItem(elementId));
}
// Only true can be stored through this call; an element that was never marked reads as false.
void PersistenceManagerOld::SetSeenElementIntro(int elementId) {
  PersistenceManager::Set(SeenElementItem(elementId), true);
}

// Nothing is stored for this one: it is worked out from the inventory at each call, and one no-ads
// item is enough.
bool PersistenceManagerOld::GetAdAutoSuccess() {
  return InventoryHelper::GetInventoryItem(InventoryItemType::NoAds) > 0;
}

// Reads the type's record, from the cache if its text has not changed. A missing or damaged record
// is replaced by group 0, skin 0, so this getter can write to the store and raise OnSkinEquip.
EquippedSkin PersistenceManagerOld::GetEquippedSkin(SkinType type) {
  const std::string text = PersistenceManager::Get(EquippedSkinItem(type));
  auto& [lastText, lastSkin] = RunState<State>().equippedRead[type];
  // A type asked for the first time gets a cache entry with an empty text. Without the check for
  // empty, a missing record would match that entry and never be written.
  if (!text.empty() && text == lastText) return lastSkin;
  try {
    if (!text.empty()) {
      const Json record = Json::parse(text);
      // A missing member reads as 0, so {"groupIndex":2} gives group 2, skin 0. A record that is
      // not an object, or a member of the wrong kind, throws and ends in the repair below.
      const EquippedSkin skin{record.value("groupIndex", 0), record.value("skinIndex", 0)};
      // The cache changes only once parsing has succeeded, so a damaged text is never remembered
      // as good.
      lastText = text;
      lastSkin = skin;
      return skin;
    }
  } catch (const Json::exception& error) {
    Log::Warn("The equipped skin's record is damaged: {}", error.what());
  }
  // Listeners read the skin again, and must find a sound record.
  PersistenceManager::Set(EquippedSkinItem(type), "{}");
  // This raises the event before it writes. A listener that calls GetEquippedSkin then finds "{}",
  // which parses to group 0, skin 0, instead of the bad record, which would bring it back here
  // without end.
  SetEquippedSkin({}, type);
  return {};
}

// The cache needs no update here: it is matched by text, so the next read sees a different record
// and parses it.
void PersistenceManagerOld::SetEquippedSkin(EquippedSkin skin, SkinType type) {
  OnSkinEquip().Raise(type);
  const Json record = {{"groupIndex", skin.groupIndex}, {"skinIndex", skin.skinIndex}};
  PersistenceManager::Set(EquippedSkinItem(type), record.dump());
}

std::vector<UnlockedSkin> PersistenceManagerOld::GetUnlockedSkinData() {
  const std::string text = PersistenceManager::Get(kUnlockedSkinData);
  // Only the types are given, so each starter is group 0, skin 0 of its type.
  const std::vector<UnlockedSkin> starters = {{SkinType::Vehicle}, {SkinType::Trail}, {SkinType::Environment}};
  // Empty covers a record never written and one that PersistenceManager dropped as garbled. The
  // starters are stored at once, so later reads find a real record.
  if (text.empty()) {
    SetUnlockedSkinData(starters);
    return starters;
  }
  try {
    std::vector<UnlockedSkin> skins;
    // A record without the list gives no skins at all, not the starters. In an entry, missing
    // members take defaults: {"groupIndex":1} is a Vehicle skin, group 1, skin 0.
    for (const Json& skin : Json::parse(text).value("unlockedSkins", Json::array())) {
      skins.push_back({skin.value("type", SkinType::Vehicle), skin.value("groupIndex", 0), skin.value("skinIndex", 0)});
    }
    return skins;
  } catch (const Json::exception& error) {
    Log::Warn("The record of unlocked skins is damaged: {}", error.what());
    // One unreadable entry discards the whole list, including skins already read. The starters are
    // returned but not stored, so the damaged text stays until the next SetUnlockedSkinData.
    return starters;
  }
}

// Replaces the whole record, so the caller must pass every unlocked skin, not just the new ones.
void PersistenceManagerOld::SetUnlockedSkinData(const std::vector<UnlockedSkin>& skins) {
  Json list = Json::array();
  for (const UnlockedSkin& skin : skins) {
    list.push_back({{"type", skin.type}, {"groupIndex", skin.groupIndex}, {"skinIndex", skin.skinIndex}});
  }
  PersistenceManager::Set(kUnlockedSkinData, Json{{"unlockedSkins", list}}.dump());
}

Event<SkinType>& PersistenceManagerOld::OnSkinEquip() { return RunState<State>().onSkinEquip; }

}  // namespace lark::inline framework
