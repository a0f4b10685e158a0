// The bodies of the ordinary vehicles: six shapes of car in three liveries each, and the truck. Each function adds a
// child "Body" to the vehicle's visual; the arrow (AddRoofArrow) goes at kCarRoofHeight or kTruckRoofHeight.
#pragma once

#include "engine/render/mesh_renderer.h"
#include "gameplay/pool/pool_object_type.h"

namespace lark::gameplay {

inline constexpr int kCarSkinCount = 18;

// `skin` is one of DefaultVehicle01 to Bull53. A livery has several paints, which cars take in turn.
MeshRenderer& BuildCarBody(Node& visual, PoolObjectType skin);
// Painted to go with the cars of that skin.
MeshRenderer& BuildTruckBody(Node& visual, PoolObjectType skin = PoolObjectType::DefaultVehicle01);

// For a picture of a skin, or to repaint a body.
MeshPtr CarMesh(PoolObjectType skin, int paint = 0);
MeshPtr TruckMesh(PoolObjectType skin, int paint = 0);

}  // namespace lark::gameplay
