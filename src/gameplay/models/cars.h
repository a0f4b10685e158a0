// The bodies of the ordinary vehicles: six shapes of car in three liveries each, and the truck. The arrow
// (AddRoofArrow) goes at kCarRoofHeight or kTruckRoofHeight.
#pragma once

#include "engine/render/mesh_renderer.h"
#include "gameplay/pool/pool_object_type.h"

namespace lark::gameplay {

inline constexpr int kCarSkinCount = 18;

// `skin` is one of DefaultVehicle01 to Bull53. A livery has several paints, which cars take in turn.
MeshRenderer& BuildCarBody(Node& visual, PoolObjectType skin);

// For a picture of a skin, or to repaint a body.
MeshPtr CarMesh(PoolObjectType skin, int paint = 0);
// Painted to go with the cars of that skin.
MeshPtr TruckMesh(PoolObjectType skin, int paint = 0);

}  // namespace lark::gameplay
