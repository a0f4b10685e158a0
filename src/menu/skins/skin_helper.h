// The skins that the player has equipped. A skin is addressed by its kind, its group and its place in the group; the
// board picks its templates by that address.
#pragma once

#include <string>

#include "framework/persistence/persistence_manager_old.h"

namespace lark::menu {

class SkinHelper {
 public:
  static EquippedSkin GetEquippedSkin(SkinType type) { return PersistenceManagerOld::GetEquippedSkin(type); }
  // "group,index".
  static std::string GetAnalyticsStringForEquippedSkin(SkinType type);
  // Raised before an equipped skin is stored.
  static Event<SkinType>& OnAnySkipEquip() { return PersistenceManagerOld::OnSkinEquip(); }
};

}  // namespace lark::menu
