// Which template shows which skin.
#pragma once

#include "framework/persistence/persistence_manager_old.h"
#include "gameplay/pool/pool_object_type.h"

namespace lark::gameplay {

// A skin that is not in the catalogue shows as the starter skin of its kind.
PoolObjectType TemplateOf(SkinType type, EquippedSkin skin);
PoolObjectType EquippedTemplate(SkinType type);

// Whether the template is one of the skins of that kind.
bool CompareSkinTypeToPoolType(SkinType type, PoolObjectType poolType);

}  // namespace lark::gameplay
