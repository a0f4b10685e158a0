// Decoration. None of it takes touches.
#pragma once

#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "kit/views.h"

namespace lark::kit {

// A slowly turning jagged disc for paper. Answers a rectangle that stands still, to put the prize in.
RectTransform& Burst(UiParent parent, const Place& place = {});
// The picture at the top of a pop-up: a drawing that floats on a burst. One that does not move lets a screen left
// alone cost nothing, as the first one of all is while the player reads it.
Image& Hero(UiParent parent, Sprite picture, const Place& place = {}, bool moves = true);
// Turning rays and a glow for dark backgrounds. They reach well past the rectangle, which is the prize's.
RectTransform& Sunburst(UiParent parent, const Place& place = {}, Color color = Rgb(0xffe066));
Image& Glow(UiParent parent, const Place& place, Color color = Rgb(0xffe066));
// Stops the turning of a burst's or a sunburst's rays, and answers the node that turned them, for a motion of its own.
Node& StopTurning(RectTransform& rays);

// Falls from the top of its parent whenever it becomes active, and again at Play().
ParticleSystem& Confetti(UiParent parent);
// Twinkles all over an area around the middle of its parent.
ParticleSystem& Sparkles(UiParent parent, Vec2 area = Vec2(420));
Image& Spinner(UiParent parent, const Place& place = {}, Color color = kWhite);
// A hand that bobs where it points, to show the way to a button once.
Image& PointingHand(UiParent parent, const Place& place);

}  // namespace lark::kit
