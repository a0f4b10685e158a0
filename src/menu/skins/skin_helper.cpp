/*
 * Formats an equipped skin's address for analytics: group 2, skin 5 gives "2,5".
 */
#include "menu/skins/skin_helper.h"

namespace lark::menu {

std::string SkinHelper::GetAnalyticsStringForEquippedSkin(SkinType type) {
  const EquippedSkin skin = GetEquippedSkin(type);
  return fmt::format("{},{}", skin.groupIndex, skin.skinIndex);
}

}  // namespace lark::menu
