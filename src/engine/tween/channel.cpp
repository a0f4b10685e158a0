/*
 * Makes channels out of a node's getters and setters, and does the comparing and blending that
 * tweens need on their values. Each channel's two functions hold a bare reference to the node, so
 * a caller must see that `target` is alive before calling either.
 */
#include "engine/tween/channel.h"

namespace lark::inline engine {
namespace {

Channel OfPose(Node& node, Channel::Kind kind, Vec3 (Node::*get)() const, Node& (Node::*set)(Vec3)) {
  return {node, kind, [&node, get] { return Vec4((node.*get)(), 0); }, [&node, set](Vec4 v) { (node.*set)(v); }};
}

}  // namespace

Channel Channel::Position(NodeTarget target) {
  return OfPose(target.node, Kind::Position, &Node::Position, &Node::SetPosition);
}

Channel Channel::LocalPosition(NodeTarget target) {
  return OfPose(target.node, Kind::LocalPosition, &Node::LocalPosition, &Node::SetLocalPosition);
}

Channel Channel::Rotation(NodeTarget target) {
  return OfPose(target.node, Kind::Rotation, &Node::Euler, &Node::SetEuler);
}

Channel Channel::LocalRotation(NodeTarget target) {
  return OfPose(target.node, Kind::LocalRotation, &Node::LocalEuler, &Node::SetLocalEuler);
}

Channel Channel::Scale(NodeTarget target) {
  return OfPose(target.node, Kind::Scale, &Node::LocalScale, &Node::SetLocalScale);
}

Channel Channel::Active(NodeTarget target) {
  Node& node = target.node;
  return {node, Kind::Active, [&node] { return Vec4(node.IsActive() ? 1 : 0); },
          [&node](Vec4 v) { node.SetActive(v.x > 0.5f); }};
}

Channel Channel::Axis(int index) const {
  // Reads the whole value at each write rather than once, so a tween of x does not undo what
  // another has done to y. This needs a channel with a getter.
  const auto setPart = [get = get, set = set, index](Vec4 value) {
    Vec4 whole = get();
    whole[index] = value[index];
    set(whole);
  };
  return {target, kind, get, setPart, index};
}

bool Channel::IsSameAs(const Channel& other) const {
  // A custom kind does not tell what its functions touch, so two of them never match. Nor do a
  // whole channel, with axis -1, and one of its parts.
  return kind != Kind::Custom && kind == other.kind && axis == other.axis && target == other.target;
}

Vec4 Channel::Fit(const ChannelValue& value) const {
  return kind == Kind::Scale && value.isFlat ? Vec4(value.parts.x, value.parts.y, 1, 0) : value.parts;
}

Vec4 Channel::Blend(Vec4 from, Vec4 to, float t) const {
  // A trip through quaternions can return other Euler angles for the same rotation, so the ends
  // are handed back as given.
  if (t == 0 || t == 1) return t == 0 ? from : to;
  if (kind != Kind::Rotation && kind != Kind::LocalRotation) return Lerp(from, to, t);
  return {ToEuler(glm::slerp(FromEuler(from), FromEuler(to), t)), 0};
}

}  // namespace lark::inline engine
