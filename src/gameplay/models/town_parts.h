// What props and other scenery are made from. Each part stands on the ground at (x, z) and brings its own shadow.
#pragma once

#include "engine/render/mesh_builder.h"
#include "gameplay/models/palette.h"

namespace lark::gameplay {

// Flat things lie in layers below the shadows: 0 for a lawn or a yard, 1 for what lies on that, up to 3.
constexpr Vec3 OnGround(Vec2 at, int layer = 0) { return {at.x, 0.01f + 0.03f * layer, at.y}; }

// A rounded patch of lawn, paving or sand.
void Yard(MeshBuilder& b, Vec2 at, Vec2 size, Color color, int layer = 0);
// Water in a pale rim.
void Pond(MeshBuilder& b, Vec2 at, const Outline& shape, Color rim = palette::kKerb);

void Tree(MeshBuilder& b, Vec2 at, float radius, Color leaves = palette::kLeaf);
void Pine(MeshBuilder& b, Vec2 at, float radius);
void Bush(MeshBuilder& b, Vec2 at, float radius, Color leaves = palette::kLeaf);
void Flower(MeshBuilder& b, Vec2 at, Color petals);
void Parasol(MeshBuilder& b, Vec2 at, float radius, Color color);

// Walls with a row of windows on every side. They lean in, so that they show from above.
void Walls(MeshBuilder& b, Vec2 at, Vec2 size, float height, Color color);
// With a gabled roof whose ridge runs along x.
void House(MeshBuilder& b, Vec2 at, Vec2 size, Color roof, float wallHeight = 1.6f);
// With a flat roof inside a parapet. Answers the middle of the roof.
Vec3 Building(MeshBuilder& b, Vec2 at, Vec2 size, float height, Color color);
// Striped, sloping down towards +z from `top`, the middle of its upper edge.
void Awning(MeshBuilder& b, Vec3 top, float width, Color color);

}  // namespace lark::gameplay
