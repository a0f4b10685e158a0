// One property of one object that tweens and clips can drive. Anything with the right pair of methods will do, which is
// how UI types are animated without this layer knowing them. Targets are given as a reference, a pointer or a Ref.
#pragma once

#include <functional>

#include "engine/core/color.h"
#include "engine/scene/node.h"

namespace lark::inline engine {

// A number, vector or colour: 1.2f, {0, 40}, kUp * 3.0f, kWhite. A single number stands for all parts.
struct ChannelValue {
  ChannelValue(float all = 0) : parts(all) {}
  ChannelValue(float x, float y) : parts(x, y, 0, 0), isFlat(true) {}
  ChannelValue(float x, float y, float z) : parts(x, y, z, 0) {}
  ChannelValue(Vec2 vector) : ChannelValue(vector.x, vector.y) {}
  ChannelValue(Vec3 vector) : parts(vector, 0) {}
  ChannelValue(Color color) : parts(color.r, color.g, color.b, color.a) {}

  Vec4 parts;
  bool isFlat = false;
};

namespace detail {

template <class T>
auto& Deref(T&& target) {
  if constexpr (requires { *target; }) {
    if (!target) FailEmptyRef();
    return *target;
  } else {
    return target;
  }
}

inline Node& NodeOf(Node& node) { return node; }
inline Node& NodeOf(const Component& component) { return component.GetNode(); }

}  // namespace detail

// A node, or any component standing for its node.
struct NodeTarget {
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, NodeTarget>)
  NodeTarget(T&& target) : node(detail::NodeOf(detail::Deref(target))) {}

  Node& node;
};

struct Channel {
  enum class Kind {
    Custom,
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    Scale,
    Active,
    Alpha,
    Tint,
    Anchored,
    Size,
    Fill
  };

  static Channel Position(NodeTarget target);
  static Channel LocalPosition(NodeTarget target);
  static Channel Rotation(NodeTarget target);  // as Euler angles
  static Channel LocalRotation(NodeTarget target);
  static Channel Scale(NodeTarget target);
  static Channel Active(NodeTarget target);

  static Channel Alpha(auto&& target) {
    auto& t = detail::Deref(target);
    return {t, Kind::Alpha, [&t] { return Vec4(t.Alpha()); }, [&t](Vec4 v) { t.SetAlpha(Clamp01(v.x)); }};
  }
  static Channel Tint(auto&& target) {
    auto& t = detail::Deref(target);
    return {t, Kind::Tint, [&t] { return ChannelValue(t.GetColor()).parts; },
            [&t](Vec4 v) { t.SetColor(Color{v.r, v.g, v.b, v.a}); }};
  }
  static Channel Anchored(auto&& target) {
    auto& t = detail::Deref(target);
    return {t, Kind::Anchored, [&t] { return Vec4(t.AnchoredPosition(), 0, 0); },
            [&t](Vec4 v) { t.SetAnchoredPosition(Vec2(v)); }};
  }
  static Channel Size(auto&& target) {
    auto& t = detail::Deref(target);
    return {t, Kind::Size, [&t] { return Vec4(t.SizeDelta(), 0, 0); }, [&t](Vec4 v) { t.SetSizeDelta(Vec2(v)); }};
  }
  // A filled image's amount, or the value of a slider or bar.
  static Channel Fill(auto&& target) {
    auto& t = detail::Deref(target);
    if constexpr (requires { t.FillAmount(); }) {
      return {t, Kind::Fill, [&t] { return Vec4(t.FillAmount()); }, [&t](Vec4 v) { t.SetFillAmount(v.x); }};
    } else {
      return {t, Kind::Fill, [&t] { return Vec4(t.Value()); }, [&t](Vec4 v) { t.SetValue(v.x); }};
    }
  }

  // Drives one part only (0 is x) and leaves the others to whoever else moves them.
  Channel Axis(int index) const;

  bool IsSameAs(const Channel& other) const;
  // A flat value leaves a scale's depth at 1.
  Vec4 Fit(const ChannelValue& value) const;
  // Rotations turn the short way round; everything else goes straight.
  Vec4 Blend(Vec4 from, Vec4 to, float t) const;

  Owner target;  // neither function is called once this is gone
  Kind kind = Kind::Custom;
  std::function<Vec4()> get;  // may be absent from a custom channel
  std::function<void(Vec4)> set;
  int axis = -1;
};

}  // namespace lark::inline engine
