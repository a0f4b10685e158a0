// What vehicles are made from. A vehicle's pivot is the middle of its body on the road. A car is about 3.3 wide and at
// most 7 long, a truck 11.5; with forty on a board, keep each near 200 triangles.
#pragma once

#include <initializer_list>

#include "engine/render/mesh_builder.h"
#include "engine/render/sprite_renderer.h"

namespace lark::gameplay {

inline constexpr float kCarHalfWidth = 1.62f;
inline constexpr float kSillHeight = 0.35f;
inline constexpr float kDeckHeight = 1.35f;  // The top of a hull: bonnet and boot.
inline constexpr float kCarRoofHeight = 2.15f;
inline constexpr float kTruckRoofHeight = 3.0f;

// The whole outline for the points of its right half, listed from nose to tail.
Outline Symmetric(const Outline& rightHalf);

// The painted body from sill to deck, with the vehicle's shadow.
void Hull(MeshBuilder& b, const Outline& outline, Color paint);
// Windows all round under a roof, standing on the deck. `rake` is the roof's length as a share of the whole.
void Cabin(MeshBuilder& b, float z, Vec2 size, Color roof, float rake = 0.62f, float roofHeight = kCarRoofHeight);
// A pair of wheels at each z, just showing beside a body of that half-width.
void Wheels(MeshBuilder& b, std::initializer_list<float> axles, float halfWidth = kCarHalfWidth, float radius = 0.62f);
// Pairs that lie on the deck.
void Headlights(MeshBuilder& b, float x, float z, float height = kDeckHeight);
void TailLights(MeshBuilder& b, float x, float z, float height = kDeckHeight);
void Mirrors(MeshBuilder& b, float z, Color paint, float halfWidth = kCarHalfWidth);
// A lorry's cab, 3 long, with its nose at `front`.
void TruckCab(MeshBuilder& b, float front, Color paint);

// The direction arrow, lying just above a roof. Give it one of the sprites under arrows/, which turn right; flipX
// makes them turn left.
SpriteRenderer& AddRoofArrow(Node& visual, float roofHeight = kCarRoofHeight, float z = -0.15f);

}  // namespace lark::gameplay
